// The sentence telling what the runs trying a cure showed: the setting with
// the editor's label, its window as the user opens it and its values as
// the editor shows them; or the range as the user sets it, with what its
// run showed. Nothing where nothing was found. The warnings the check
// before that run asked again are told as the road to what it showed, and
// the user is told to answer them so.
#include "sim/table/tried_cures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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
  // Judged on the RPMs that failed: what it gave there, named, beside the
  // RPMs that kept their power.
  setting.setting = SettingCure{slot::ExhaustSystemCfm,
                                "Exh System CFM Rating",
                                "Exhaust System Specs",
                                "10",
                                "100",
                                CureGives::Power,
                                20,
                                18,
                                9,
                                7,
                                {{5500, 8500}}};
  EXPECT_EQ(CureSentence(setting),
            "Run again with 'Exh System CFM Rating' at 100 instead of 10 (Exhaust System Specs), "
            "over the same RPMs from the same Starting RPM, the table shows power at 18 of the 20 "
            "RPMs: at 7 of the 9 without it, 5500 to 8500 RPM, and at the 11 that had it.  Set it "
            "to 100 and calculate again.");
  setting.setting = SettingCure{slot::ExhaustSystemCfm,
                                "Exh System CFM Rating",
                                "Exhaust System Specs",
                                "10",
                                "100",
                                CureGives::Power,
                                20,
                                3,
                                20,
                                3,
                                {{1000, 1500}, {3000, 3000}}};
  EXPECT_EQ(CureSentence(setting),
            "Run again with 'Exh System CFM Rating' at 100 instead of 10 (Exhaust System Specs), "
            "over the same RPMs from the same Starting RPM, the table shows power at 3 of the 20 "
            "RPMs: at 3 of the 20 without it, 1000 to 1500 and 3000 RPM.  Set it to 100 and "
            "calculate again.");
  setting.setting = SettingCure{slot::ExhaustSystemCfm,
                                "Exh System CFM Rating",
                                "Exhaust System Specs",
                                "10",
                                "100",
                                CureGives::Physical,
                                20,
                                11,
                                4,
                                2,
                                {{9000, 9500}}};
  EXPECT_EQ(CureSentence(setting),
            "Run again with 'Exh System CFM Rating' at 100 instead of 10 (Exhaust System Specs), "
            "over the same RPMs from the same Starting RPM, the table shows figures an engine can "
            "give at 2 of the 4 RPMs whose figures were not, 9000 to 9500 RPM, with power at 11 of "
            "its 20 RPMs.  Set it to 100 and calculate again.");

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
    // The range is said once, as it is typed.
    EXPECT_EQ(CureSentence(range), "Run with Starting RPM " + std::to_string(c.start) +
                                       ", Number of RPM Steps " + std::to_string(c.steps) +
                                       " and RPM Step Size 500 in Calculate Performance Conditions, the "
                                       "table shows " +
                                       c.shows);
    EXPECT_EQ(CureFound(range), c.found);
  }
}

TEST(TriedCures, TheWarningsTheRunWasAskedAgainAreTheRoadToWhatItShowed) {
  const std::string carb =
      "Carb or Throttle Body CFM Rating looks VERY restrictive for this engine size.";
  const std::string exhaust =
      "The Exhaust system CFM Rating looks restrictive for this engine size.";
  CureTrials setting;
  setting.made = true;
  setting.setting = SettingCure{slot::CarbCfmRating,
                                "Total CFM Rating",
                                "Intake System Specs",
                                "60",
                                "188",
                                CureGives::Power,
                                2,
                                2};
  CureTrials range;
  range.made = true;
  range.range = RangeTrial{3000, 2, 500, 2, 2, {{3000, 3500}}};
  const std::string settingRun =
      "Run again with 'Total CFM Rating' at 188 instead of 60 (Intake System Specs), over the "
      "same RPMs from the same Starting RPM, ";
  const std::string rangeRun =
      "Run with Starting RPM 3000, Number of RPM Steps 2 and RPM Step Size 500 in Calculate "
      "Performance Conditions, ";
  struct Case {
    CureTrials* trials;
    std::vector<std::string> warned;
    std::string sentence;
  };
  const Case cases[] = {
      {&setting,
       {carb},
       settingRun + "the check before the run asks again the warning you let pass, \"" + carb +
           "\"; answered Yes, the table shows power at both RPMs.  Set it to 188 and calculate "
           "again.  Answer Yes to that warning when it is asked."},
      {&setting,
       {carb, exhaust},
       settingRun + "the check before the run asks again the warnings you let pass, \"" + carb +
           "\" and \"" + exhaust +
           "\"; answered Yes to each, the table shows power at both RPMs.  Set it to 188 and "
           "calculate again.  Answer Yes to those warnings when they are asked."},
      {&range,
       {carb},
       rangeRun + "the check before the run asks again the warning you let pass, \"" + carb +
           "\"; answered Yes, the table shows power at both RPMs.  Set these and calculate again.  "
           "Answer Yes to that warning when it is asked."},
  };
  for (const Case& c : cases) {
    c.trials->warnedAgain = c.warned;
    c.trials->letPass = c.warned;
    EXPECT_EQ(CureSentence(*c.trials), c.sentence);
    // Only one road and one instruction: the sentence tells its run once.
    const std::string told = CureSentence(*c.trials);
    EXPECT_EQ(told.find("calculate again"), told.rfind("calculate again")) << told;
    // Kept from before the texts let pass were: quoted as asked.
    c.trials->letPass.clear();
    EXPECT_EQ(CureSentence(*c.trials), c.sentence);
  }
  // Let pass worded otherwise than the trial's check asks it: quoted as let
  // pass, and as it now comes.
  const std::string veryCarb =
      "Carb or Throttle Body CFM Rating looks VERY restrictive for this engine size.";
  const std::string carbNow =
      "Carb or Throttle Body CFM Rating looks restrictive for this engine size.";
  setting.warnedAgain = {carbNow, exhaust};
  setting.letPass = {veryCarb, exhaust};
  EXPECT_EQ(CureSentence(setting),
            settingRun + "the check before the run asks the warnings you let pass, \"" + veryCarb +
                "\", now as \"" + carbNow + "\" and \"" + exhaust +
                "\"; answered Yes to each, the table shows power at both RPMs.  Set it to 188 and "
                "calculate again.  Answer Yes to those warnings when they are asked.");
}

// A warning whose own text holds quotation marks (inch marks) is quoted in
// single quotes, so the marks do not clash.
TEST(TriedCures, AWarningWithInchMarksIsQuotedWithoutAClash) {
  CureTrials setting;
  setting.made = true;
  setting.setting = SettingCure{slot::IntakeValveDiameter, "Int Valve Diameter, in",
                                "Head Specs", "4", "2.5", CureGives::Power, 2, 2};
  const std::string valves = "The 2 4\" intake valves look too big for this bore.";
  setting.warnedAgain = {valves};
  setting.letPass = {valves};
  const std::string told = CureSentence(setting);
  EXPECT_NE(told.find("the warning you let pass, '" + valves + "'; answered Yes"),
            std::string::npos)
      << told;
  EXPECT_EQ(told.find("\"\""), std::string::npos) << told;
}

// The user's own change undone is named as the value the engine was opened
// or saved with.
TEST(TriedCures, AChangeUndoneIsToldAsTheValueOpened) {
  CureTrials undone;
  undone.made = true;
  undone.setting = SettingCure{slot::ExhaustSystemCfm, "Exh System CFM Rating",
                               "Exhaust System Specs", "15", "600", CureGives::Power, 2, 2};
  undone.setting->undone = true;
  EXPECT_EQ(CureSentence(undone),
            "Run again with 'Exh System CFM Rating' back at 600 as last opened or saved, instead "
            "of 15 (Exhaust System Specs), over the same RPMs from the same Starting RPM, the "
            "table shows power at both RPMs.  Set it back to 600 and calculate again.");
}

}  // namespace
}  // namespace vm
