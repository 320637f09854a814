// Which point of a run a cause is sought for, and the sentence naming what
// the trial found: each setting with what its move mended and the value
// tried, "it" for one and "them" for several.
#include "sim/table/tried_causes.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/spec_slots.h"
#include "sim/table/result_rows.h"

namespace vm {
namespace {

// Each case fills a four-point run and asks which RPM is worth a trial. The order of choice shows
// where two candidates compete: the unwritten figures at 5000 win over the torque of -3 at 3000,
// and the turbocharger's point 4 wins over the -4 at 4000.
TEST(TriedCauses, TheFailedPointIsTheLowestNotPhysicalElseTheTurbosElseTheFirstWithoutPower) {
  struct Case {
    const char* name;
    std::vector<const char*> torques;  // points at 2000, 3000, 4000, 5000; "" = not written
    RunStatus status;
    // 0 stands for a run with no point to try.
    int rpm;
  };
  const Case cases[] = {
      {"power at every point", {"120", "150", "140", "90"}, {}, 0},
      {"no power from 4000", {"120", "150", "-4", "-30"}, {}, 4000},
      {"no power at 2000 and 5000", {"-1", "150", "140", "-30"}, {}, 2000},
      {"not physical at 5000 before no power at 3000", {"120", "-3", "9", ""}, {}, 5000},
      {"the turbo failed at point 4, its RPM unwritten",
       {"120", "150", "-4", ""},
       RunStatus::TurbochargerFailedAt(4),
       5000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunResults results;
    results.RpmPointCount = 4;
    results.Status = c.status;
    for (int p = 1; p <= 4; ++p) {
      const bool written = *c.torques[p - 1] != '\0';
      // A failed run ends at its first unwritten point, so not even that point's RPM is stored. In
      // a run that did not fail, the RPM is stored and the figures stay empty.
      if (!written && c.status.Failed()) break;
      SetResultCell(results, p, row::RpmRow, std::to_string(1000 + 1000 * p));
      if (!written) continue;
      for (const int r : {row::TorqueRow, row::PowerRow})
        SetResultCell(results, p, r, c.torques[p - 1]);
      // Figures an engine gives, whatever the torque.
      for (const auto& [r, v] : {std::pair{row::VolEffRow, "80"},
                                 {row::AirFlowRow, "300"},
                                 {row::FuelFlowRow, "100"},
                                 {row::ThermalEfficiencyRow, "30"},
                                 {row::ImepRow, "120"}})
        SetResultCell(results, p, r, v);
    }
    // The start and step must match the RPMs written above. They also place a point whose RPM cell
    // is empty: point 4 is 2000 + 3 * 1000 = 5000.
    EXPECT_EQ(FailedRpmToTry(results, 2000, 1000), c.rpm);
  }
}

TEST(TriedCauses, TheSentenceSaysWhatEachMoveMended) {
  EXPECT_EQ(TriedCauseSentence({}), "");
  // An RPM alone is not enough: with no cause found there is nothing to say.
  EXPECT_EQ(TriedCauseSentence({4000, {}}), "");
  const TriedCause carb{slot::CarbCfmRating, "Total CFM Rating (60) in the Intake Menu", "178",
                        CauseMend::Power};
  // A single cause has its value in the opening clause and is called "it".
  EXPECT_EQ(
      TriedCauseSentence({4000, {carb}}),
      "Tried again at 4000 RPM with Total CFM Rating (60) in the Intake Menu moved in from the "
      "end of its range to 178, the engine gives power there.  Move it in and calculate again.");
  const TriedCause duration{slot::IntakeDuration,
                            "Intake Duration (400) in the Cam/Valve Train Menu", "345",
                            CauseMend::Physical};
  const TriedCause taper{slot::IntakeRunnerTaper, "Runner Taper (10) in the Intake Menu", "7.5",
                         CauseMend::NoError};
  // Several causes share one opening, then get a clause each in the order given, parted by
  // semicolons. The mend picks the wording: Power, Physical and NoError each read differently.
  EXPECT_EQ(
      TriedCauseSentence({9000, {carb, duration, taper}}),
      "Tried again at 9000 RPM with one setting at a time moved in from the end of its range, "
      "the engine gives power with Total CFM Rating (60) in the Intake Menu at 178; gives "
      "physical figures with Intake Duration (400) in the Cam/Valve Train Menu at 345; and "
      "runs without an error with Runner Taper (10) in the Intake Menu at 7.5.  Move them in "
      "and calculate again.");
}

}  // namespace
}  // namespace vm
