// Where a run gave no power an engine can give, the engine is tried at a
// usual RPM below the RPMs it reached: also where its points are not
// physical, and where the user stopped it at an error above that RPM.
#include "sim/table/brake_power_points.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/spec_slots.h"
#include "sim/table/result_rows.h"

namespace vm {
namespace {

TEST(LowerRpmToTryTest, TriedWhereNoRpmReachedGivesPowerAndAllLieAbove) {
  struct Case {
    const char* name;
    const char* start;
    std::vector<const char*> torques;  // points from `start` in steps of 500
    const char* airFlow;               // at every point
    int reached;                       // the points the run reached
    RunFailure failure;
    int tried;
  };
  const Case cases[] = {
      {"power shown", "4000", {"120", "-3"}, "300", 2, RunFailure::None, 0},
      {"none shown, all above", "12000", {"-20", "-40"}, "300", 2, RunFailure::None, 3000},
      {"none shown, from a usual RPM", "2500", {"-20", "-40"}, "300", 2, RunFailure::None, 0},
      {"torque from no air above", "12000", {"1675", "1670"}, "0.00", 2, RunFailure::None, 3000},
      {"stopped at its first point above", "15000", {}, "", 1, RunFailure::StoppedOnError, 3000},
      {"stopped at its first point below", "2500", {}, "", 1, RunFailure::StoppedOnError, 0},
      {"stopped above after power", "2500", {"200", "150"}, "300", 3, RunFailure::StoppedOnError,
       0},
      {"no point reached", "12000", {}, "", 0, RunFailure::StoppedOnError, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunResults results;
    EraseResults(results);
    EngineData engine;
    engine.SpecStore[slot::StartRpm] = c.start;
    engine.SpecStore[slot::RpmStep] = "500";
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
    EXPECT_EQ(LowerRpmToTry(results, engine), c.tried);
  }
}

}  // namespace
}  // namespace vm
