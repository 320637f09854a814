// The sentence telling what the runs trying a cure showed: the setting with
// the editor's label, its window as the user opens it and its values as
// the editor shows them; or the range as the user sets it, with what its
// run showed. Nothing where nothing was found.
#include "sim/table/tried_cures.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/spec_slots.h"

namespace vm {
namespace {

TEST(TriedCures, TheSentenceTellsTheRunThatWasMade) {
  CureTrials none;
  EXPECT_EQ(CureSentence(none), "");
  none.made = true;
  EXPECT_EQ(CureSentence(none), "");
  EXPECT_FALSE(CureFound(none));

  CureTrials setting;
  setting.made = true;
  setting.setting = SettingCure{slot::ExhaustSystemCfm, "Exh System CFM Rating",
                                "Exhaust System Specs", "10", "100", CureGives::Power, 20, 20};
  EXPECT_TRUE(CureFound(setting));
  EXPECT_EQ(CureSentence(setting),
            "Run again with 'Exh System CFM Rating' at 100 instead of 10 (Exhaust System Specs), "
            "over the same RPMs from the same Starting RPM, the table shows power at all 20 RPMs.  "
            "Set it to 100 and calculate again.");
  setting.setting->gives = CureGives::Physical;
  setting.setting->points = 4;
  setting.setting->withPower = 0;
  EXPECT_EQ(CureSentence(setting),
            "Run again with 'Exh System CFM Rating' at 100 instead of 10 (Exhaust System Specs), "
            "over the same RPMs from the same Starting RPM, the table shows figures an engine can "
            "give at all 4 RPMs, with power at none of them.  Set it to 100 and calculate again.");

  struct Case {
    int start, steps, shown, withPower;
    std::vector<RpmStretch> power;
    bool found;
    const char* shows;  // after "the table shows "
  };
  const Case cases[] = {
      {1000, 9, 9, 9, {{1000, 5000}}, true, "power at all 9 RPMs.  Set these and calculate again."},
      {3000, 20, 20, 13, {{3000, 9000}}, true, "power at 3000 to 9000 RPM, 13 of its 20 RPMs."},
      {3000, 20, 20, 0, {}, false, "no power at any of its 20 RPMs."},
      {3000, 1, 1, 0, {}, false, "no power at its one RPM."},
      {3000, 2, 2, 2, {{3000, 3500}}, true, "power at both RPMs.  Set these and calculate again."},
  };
  for (const Case& c : cases) {
    CureTrials range;
    range.made = true;
    range.range.start = c.start;
    range.range.steps = c.steps;
    range.range.step = 500;
    range.range.shown = c.shown;
    range.range.withPower = c.withPower;
    range.range.power = c.power;
    const int top = c.start + (c.steps - 1) * 500;
    const std::string rpms =
        std::to_string(c.start) + (top != c.start ? " to " + std::to_string(top) : "");
    EXPECT_EQ(CureSentence(range), "Run over " + rpms + " RPM (Starting RPM " +
                                       std::to_string(c.start) + ", Number of RPM Steps " +
                                       std::to_string(c.steps) +
                                       ", RPM Step Size 500 in Calculate Performance), the table "
                                       "shows " +
                                       c.shows);
    EXPECT_EQ(CureFound(range), c.found);
  }
}

}  // namespace
}  // namespace vm
