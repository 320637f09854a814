// The lower range run after a run where no RPM gave power and all lie above
// a usual RPM: from there as many steps as stay below them. A run with
// power below the RPMs that failed gets none: its own start and step up to
// its highest RPM with power would show its own first points again.
#include "sim/table/brake_power_points.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/spec_slots.h"
#include "sim/table/result_rows.h"

namespace vm {
namespace {

TEST(LowerRangeToTryTest, RunFromAUsualRpmOnlyWhereNoRpmGavePower) {
  struct Case {
    const char* name;
    const char* start;
    std::vector<const char*> torques;  // points from `start` in steps of 500
    const char* airFlow;               // at every point
    int reached;                       // the points the run reached
    RunFailure failure;
    int rangeStart;  // of the range, in steps of 500; 0 = none
    int rangeSteps;
  };
  const Case cases[] = {
      {"power, then none", "4000", {"120", "-3"}, "300", 2, RunFailure::None, 0, 0},
      {"none shown, all above", "12000", {"-20", "-40"}, "300", 2, RunFailure::None, 3000, 18},
      {"none shown, from a usual RPM", "2500", {"-20", "-40"}, "300", 2, RunFailure::None, 0, 0},
      {"torque from no air above", "12000", {"1675", "1670"}, "0.00", 2, RunFailure::None,
       3000, 18},
      {"stopped at its first point above", "15000", {}, "", 1, RunFailure::StoppedOnError,
       3000, 20},
      {"stopped at its first point below", "2500", {}, "", 1, RunFailure::StoppedOnError, 0, 0},
      {"stopped above after power",
       "2500",
       {"200", "150"},
       "300",
       3,
       RunFailure::StoppedOnError,
       0,
       0},
      {"none among RPMs with power", "4000", {"-3", "120", "-5"}, "300", 3, RunFailure::None, 0, 0},
      {"power everywhere", "4000", {"120", "130"}, "300", 2, RunFailure::None, 0, 0},
      {"no point reached", "12000", {}, "", 0, RunFailure::StoppedOnError, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunResults results;
    EraseResults(results);
    EngineData engine;
    engine.SpecStore[slot::StartRpm] = c.start;
    engine.SpecStore[slot::RpmStep] = "500";
    engine.SpecStore[slot::RpmStepCount] = "20";
    for (std::size_t i = 0; i < c.torques.size(); ++i) {
      const int p = static_cast<int>(i) + 1;
      SetResultCell(results, p, row::RpmRow, std::to_string(std::stoi(c.start) + 500 * (p - 1)));
      SetResultCell(results, p, row::TorqueRow, c.torques[i]);
      SetResultCell(results, p, row::PowerRow, c.torques[i]);
      SetResultCell(results, p, row::VolEffRow, "40");
      SetResultCell(results, p, row::AirFlowRow, c.airFlow);
    }
    results.RpmPointCount = static_cast<int16_t>(c.reached);
    results.Status = {c.failure};
    const RangeTrial range = LowerRangeToTry(results, engine);
    EXPECT_EQ(range.start, c.rangeStart);
    EXPECT_EQ(range.steps, c.rangeSteps);
    EXPECT_EQ(range.step, c.rangeStart > 0 ? 500 : 0);
  }
}

}  // namespace
}  // namespace vm
