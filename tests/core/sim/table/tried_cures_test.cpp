// The sentence telling what the runs trying a cure showed: the setting with
// the editor's label, its window as the user sees it and its value as the
// editor shows it; or the range as the user sets it, with what its run
// showed; one sentence, with what to do. Nothing where nothing was found.
// The road to it follows in short sentences of its own: how the window is
// opened where the main window has no button of its name, and the warnings
// the check before that run asked again, which the user is told to answer
// so.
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
  setting.setting = SettingCure{slot::ExhaustSystemCfm,
                                "Exh System CFM Rating",
                                "Exhaust System Specs",
                                "10",
                                "100",
                                CureGives::Power,
                                20,
                                20};
  EXPECT_TRUE(CureFound(setting));
  EXPECT_EQ(
      CureSentence(setting),
      "With 'Exh System CFM Rating' (Exhaust System Specs) at 100, a rerun showed power at all "
      "20 RPMs: set it to 100 and calculate again.");
  EXPECT_EQ(CureRoad(setting), "");
  setting.setting->gives = CureGives::Physical;
  setting.setting->points = 4;
  setting.setting->withPower = 0;
  EXPECT_EQ(CureSentence(setting),
            "With 'Exh System CFM Rating' (Exhaust System Specs) at 100, a rerun showed figures an "
            "engine can give at all 4 RPMs, with power at none of them: set it to 100 and "
            "calculate again.");
  // Judged on the RPMs that failed: where it gave power that had none,
  // named, beside the count of RPMs with power.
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
  EXPECT_EQ(
      CureSentence(setting),
      "With 'Exh System CFM Rating' (Exhaust System Specs) at 100, a rerun showed power at 18 "
      "of the 20 RPMs, now also at 5500 to 8500 RPM: set it to 100 and calculate again.");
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
            "With 'Exh System CFM Rating' (Exhaust System Specs) at 100, a rerun showed power at 3 "
            "of the 20 RPMs, 1000 to 1500 and 3000 RPM: set it to 100 and calculate again.");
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
            "With 'Exh System CFM Rating' (Exhaust System Specs) at 100, a rerun showed figures an "
            "engine can give now also at 9000 to 9500 RPM, with power at 11 of the 20 RPMs: set "
            "it to 100 and calculate again.");

  struct Case {
    int start, steps, shown, withPower;
    std::vector<RpmStretch> power;
    bool found;
    const char* shows;  // after "a run showed "
  };
  const Case cases[] = {
      {1000, 9, 9, 9, {{1000, 5000}}, true, "power at all 9 RPMs: set these and calculate again."},
      {3000, 20, 20, 13, {{3000, 9000}}, true, "power at 3000 to 9000 RPM, 13 of its 20 RPMs."},
      {3000, 20, 20, 0, {}, false, "no power at any of its 20 RPMs."},
      {3000, 1, 1, 0, {}, false, "no power at its one RPM."},
      {3000, 2, 2, 2, {{3000, 3500}}, true, "power at both RPMs: set these and calculate again."},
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
    EXPECT_EQ(CureSentence(range), "With Starting RPM " + std::to_string(c.start) +
                                       ", Number of RPM Steps " + std::to_string(c.steps) +
                                       " and RPM Step Size 500 in Calculate Performance "
                                       "Conditions, a run showed " +
                                       c.shows);
    EXPECT_EQ(CureRoad(range), "");
    EXPECT_EQ(CureFound(range), c.found);
  }
}

// A rerun the turbocharger stopped short of the user's range says so where
// it counts its RPMs.
TEST(TriedCures, TheTurbochargersStopIsSaidWhereItShortensTheRerun) {
  CureTrials setting;
  setting.made = true;
  setting.setting = SettingCure{slot::ExhaustCenterline,
                                "Exh Centerline, deg BTDC",
                                "Cam/Valve Train Specs",
                                "160",
                                "135",
                                CureGives::Power,
                                18,
                                15,
                                12,
                                5,
                                {{5500, 7500}}};
  const std::string told =
      "With 'Exh Centerline, deg BTDC' (Cam/Valve Train Specs) at 135, a rerun showed power at "
      "15 of the 18 RPMs before the turbocharger stopped it, now also at 5500 to 7500 RPM: set "
      "it to 135 and calculate again.";
  EXPECT_EQ(CureSentence(setting, 20), told);
  // Where the user's range is not known, or the rerun showed all of it,
  // no stop is said.
  for (const int range : {0, 18}) {
    const std::string plain = CureSentence(setting, range);
    EXPECT_EQ(plain.find("turbocharger"), std::string::npos) << plain;
    EXPECT_NE(plain.find("power at 15 of the 18 RPMs, now also at"), std::string::npos) << plain;
  }
  setting.setting->withPower = 18;
  setting.setting->mended = 12;
  EXPECT_NE(
      CureSentence(setting, 20)
          .find("a rerun showed power at all 18 RPMs before the turbocharger stopped it: set it"),
      std::string::npos)
      << CureSentence(setting, 20);
}

// A setting in a window opened from another is named with the window (or
// the side's frame) the user sees it in, and the way there is a sentence
// of its own.
TEST(TriedCures, TheRoadToAWindowOpenedFromAnotherIsASentenceOfItsOwn) {
  struct Case {
    const char* place;
    const char* named;
    const char* road;
  };
  const Case cases[] = {
      {"Exhaust Valve Train Specs in Valve Train Dynamics Specs, from See Specs for Dynamics in "
       "Cam/Valve Train Specs",
       "(Exhaust Valve Train Specs)",
       "Exhaust Valve Train Specs is in Valve Train Dynamics Specs, opened from See Specs for "
       "Dynamics in Cam/Valve Train Specs."},
      {"Turbocharger Specs, from View Specs in Type of Supercharger, from Turbo/Supercharger "
       "Specs",
       "(Turbocharger Specs)",
       "Turbocharger Specs opens from View Specs in Type of Supercharger, from "
       "Turbo/Supercharger Specs."},
      {"Head Specs", "(Head Specs)", ""},
  };
  for (const Case& c : cases) {
    CureTrials setting;
    setting.made = true;
    setting.setting = SettingCure{slot::ExhaustValveTrainType + 1,
                                  "Eff Valve Mass, gms",
                                  c.place,
                                  "1000",
                                  "65",
                                  CureGives::Power,
                                  2,
                                  2};
    EXPECT_NE(
        CureSentence(setting).find(std::string("'Eff Valve Mass, gms' ") + c.named + " at 65"),
        std::string::npos)
        << CureSentence(setting);
    EXPECT_EQ(CureRoad(setting), c.road);
    EXPECT_EQ(SettingWindowNamed(c.place),
              std::string(c.named).substr(1, std::string(c.named).size() - 2));
  }
}

TEST(TriedCures, TheWarningsTheRunWasAskedAgainAreToBeAnsweredYes) {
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
      "With 'Total CFM Rating' (Intake System Specs) at 188, a rerun showed power at both RPMs: "
      "set it to 188 and calculate again.";
  const std::string rangeRun =
      "With Starting RPM 3000, Number of RPM Steps 2 and RPM Step Size 500 in Calculate "
      "Performance Conditions, a run showed power at both RPMs: set these and calculate again.";
  struct Case {
    CureTrials* trials;
    std::vector<std::string> warned;
    std::string sentence;
    std::string road;
  };
  const Case cases[] = {
      {&setting,
       {carb},
       settingRun,
       "Answer Yes to \"" + carb + "\", the warning the rerun's check asked again."},
      {&setting,
       {carb, exhaust},
       settingRun,
       "Answer Yes to \"" + carb + "\" and \"" + exhaust +
           "\", the warnings the rerun's check asked again."},
      {&range,
       {carb},
       rangeRun,
       "Answer Yes to \"" + carb + "\", the warning that run's check asked again."},
  };
  for (const Case& c : cases) {
    c.trials->warnedAgain = c.warned;
    c.trials->letPass = c.warned;
    // The cure is told in one sentence, the warnings after it.
    EXPECT_EQ(CureSentence(*c.trials), c.sentence);
    EXPECT_EQ(CureRoad(*c.trials), c.road);
    // Kept from before the texts let pass were: quoted as asked.
    c.trials->letPass.clear();
    EXPECT_EQ(CureRoad(*c.trials), c.road);
  }
  // Let pass worded otherwise than the trial's check asks it: quoted as it
  // now comes, and as let pass.
  const std::string carbNow =
      "Carb or Throttle Body CFM Rating looks restrictive for this engine size.";
  setting.warnedAgain = {carbNow, exhaust};
  setting.letPass = {carb, exhaust};
  EXPECT_EQ(CureRoad(setting), "Answer Yes to \"" + carbNow + "\" (let pass as \"" + carb +
                                   "\") and \"" + exhaust +
                                   "\", the warnings the rerun's check asked again.");
  // A range whose run gave no power is no cure: nothing to answer.
  CureTrials none;
  none.made = true;
  none.range = RangeTrial{3000, 2, 500, 2, 0, {}};
  none.warnedAgain = {carb};
  EXPECT_EQ(CureRoad(none), "");
}

// A warning whose own text holds quotation marks (inch marks) is quoted in
// single quotes, so the marks do not clash.
TEST(TriedCures, AWarningWithInchMarksIsQuotedWithoutAClash) {
  CureTrials setting;
  setting.made = true;
  setting.setting = SettingCure{slot::IntakeValveDiameter,
                                "Int Valve Diameter, in",
                                "Head Specs",
                                "4",
                                "2.5",
                                CureGives::Power,
                                2,
                                2};
  const std::string valves = "The 2 4\" intake valves look too big for this bore.";
  setting.warnedAgain = {valves};
  setting.letPass = {valves};
  const std::string road = CureRoad(setting);
  EXPECT_EQ(road, "Answer Yes to '" + valves + "', the warning the rerun's check asked again.");
  EXPECT_EQ(road.find("\"\""), std::string::npos) << road;
}

// The user's own change undone is named as the value the engine was opened
// or saved with.
TEST(TriedCures, AChangeUndoneIsToldAsTheValueOpened) {
  CureTrials undone;
  undone.made = true;
  undone.setting = SettingCure{slot::ExhaustSystemCfm,
                               "Exh System CFM Rating",
                               "Exhaust System Specs",
                               "15",
                               "600",
                               CureGives::Power,
                               2,
                               2};
  undone.setting->undone = true;
  EXPECT_EQ(CureSentence(undone),
            "With 'Exh System CFM Rating' (Exhaust System Specs) back at 600 as last opened or "
            "saved, a rerun showed power at both RPMs: set it back and calculate again.");
}

}  // namespace
}  // namespace vm
