// Each check of the notes at its limits: caption, paragraph and colour.
#include "results/result_notes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/spec_slots.h"
#include "sim/table/result_rows.h"
#include "support/temp_folder.h"

namespace vm {
namespace {

struct NotesCase {
  const char* name;
  int row;
  const char* value;    // at point 3
  const char* caption;  // "" = no note
  int32_t color;
  const char* paragraphPart;  // a piece of the notes text; "" = none
};

const char* kTail = ".  Click on Notes for more Details.";

// Four points from 4000 RPM in steps of 1000 with a modest piston speed.
struct NotesInputs {
  NotesInputs() {
    EraseResults(*results);
    for (int p = 1; p <= 4; ++p) {
      SetResultCell(*results, p, row::RpmRow, std::to_string(3000 + 1000 * p));
      SetResultCell(*results, p, row::PistonSpeedRow, "1500");
    }
  }
  ResultNotes Build(int chainFlag = 0, int injected = 0) {
    return BuildResultNotes(*results, engine, prefs, chainFlag, injected);
  }
  std::unique_ptr<RunResults> results = std::make_unique<RunResults>();
  EngineData engine;
  Preferences prefs;
};

class ResultNotesTest : public ::testing::Test, protected NotesInputs {};

TEST_F(ResultNotesTest, EachThresholdGivesItsCaptionAndColour) {
  const NotesCase cases[] = {
      {"vacuum at 2", row::IntakeVacuumRow, "2", "", kWindowTextColor, ""},
      {"vacuum above 2", row::IntakeVacuumRow, "2.1", "Notes Summary:  Carb or T/B small",
       kWindowTextColor, "Engine power is limited due to a 'too small' carb or throttle body."},
      {"vacuum above 4", row::IntakeVacuumRow, "4.1", "Notes Summary:  Carb or T/B Very small",
       kWindowTextColor, "Engine power is severely limited"},
      {"knock at 2", row::KnockIndexRow, "2", "", kWindowTextColor, ""},
      {"knock at 4", row::KnockIndexRow, "4", "Notes Summary:  Detonation likely", kWindowTextColor,
       "The Knock Index is high, indicating that detonation (spark knock, ping, etc) is quite "
       "likely."},
      {"knock above 4", row::KnockIndexRow, "4.1", "Notes Summary:  Detonation Very likely",
       kDarkRed,
       "The Knock Index is Very high, indicating that detonation (spark knock, ping, "
       "etc) is Very likely."},
      {"mixture at 90", row::MixtureQualityRow, "90", "", kWindowTextColor, ""},
      {"mixture at 75", row::MixtureQualityRow, "75", "Notes Summary:  A/F mixture poor",
       kWindowTextColor, "The A/F Mixture quality is poor,"},
      {"mixture below 75", row::MixtureQualityRow, "74.9", "Notes Summary:  A/F mixture Very poor",
       kWindowTextColor, "quality is Very poor,"},
      {"toss None", row::ValveTossRow, "None", "", kWindowTextColor, ""},
      {"toss PmpUp", row::ValveTossRow, "PmpUp", "", kWindowTextColor, ""},
      {"toss Int", row::ValveTossRow, "Int", "Notes Summary:  Valve Toss", kDarkRed,
       "valve toss on the Intake side."},
      {"toss Exh", row::ValveTossRow, "Exh", "Notes Summary:  Valve Toss", kDarkRed,
       "valve toss on the Exhaust side."},
      {"toss both", row::ValveTossRow, "In&Ex", "Notes Summary:  Valve Toss", kDarkRed,
       "valve toss on the Intake and Exhaust side."},
      {"calc error negative", row::CalcErrorRow, "-1", "", kWindowTextColor, ""},
      {"calc error", row::CalcErrorRow, ".01", "Notes Summary:  Calc Error", kWindowTextColor,
       "could not 'converge to a solution'"},
      {"piston speed 2750", row::PistonSpeedRow, "2750", "", kWindowTextColor, ""},
      {"piston speed 2751", row::PistonSpeedRow, "2751",
       "Notes Summary:  Piston speed somewhat high", kWindowTextColor,
       "Performance is shown for up to 6000     RPM, giving a maximum piston speed of 2751 "
       "ft/min.  This is somewhat high.  If you intend to rev this engine this high, it will "
       "require better than production reciprocating parts."},
      {"piston speed 3251", row::PistonSpeedRow, "3251", "Notes Summary:  Piston speed Very high",
       kDarkRed, "'much better than production' reciprocating parts."},
      {"piston speed 4001", row::PistonSpeedRow, "4001",
       "Notes Summary:  Piston speed Extremely high", kDarkRed, "'race quality' "},
      {"piston speed 5001", row::PistonSpeedRow, "5001",
       "Notes Summary:  Piston speed ! EXTREMELY ! high", kBrightRed, "'State of the Art' "},
      {"piston speed 6001", row::PistonSpeedRow, "6000.6",
       "Notes Summary:  Piston speed !!! IMPOSSIBLY !!! high", kBrightRed,
       "maximum piston speed of 6001 ft/min.  This is !!! IMPOSSIBLY !!! high.  If you intend to "
       "rev this engine this high, it will require reciprocating parts which have not yet been "
       "developed."},
  };
  for (const NotesCase& c : cases) {
    SCOPED_TRACE(c.name);
    NotesInputs fresh;
    SetResultCell(*fresh.results, 3, c.row, c.value);
    const ResultNotes notes = fresh.Build();
    EXPECT_EQ(notes.Caption, *c.caption ? std::string(c.caption) + kTail : "");
    EXPECT_EQ(notes.Color, c.color);
    if (*c.paragraphPart) {
      EXPECT_NE(notes.NotesText.find(c.paragraphPart), std::string::npos) << notes.NotesText;
      EXPECT_TRUE(
          notes.NotesText.ends_with("\r\rClick on 'Analyze' for a more detailed analysis."));
    } else {
      EXPECT_EQ(notes.NotesText, "");
    }
  }
}

TEST_F(ResultNotesTest, FindingsJoinInOrderAndTheLastColourWins) {
  SetResultCell(*results, 2, row::ValveTossRow, "In&Ex");
  SetResultCell(*results, 4, row::CalcErrorRow, "2");
  ResultNotes notes = Build();
  EXPECT_EQ(notes.Caption, std::string("Notes Summary:  Valve Toss, Calc Error") + kTail);
  EXPECT_EQ(notes.Color, kDarkRed);
  EXPECT_EQ(notes.NotesSummary, "Notes Summary:  Valve Toss, Calc Error");

  SetResultCell(*results, 1, row::PistonSpeedRow, "5001");
  SetResultCell(*results, 1, row::KnockIndexRow, "5");
  notes = Build();
  EXPECT_EQ(notes.Color, kBrightRed);
  EXPECT_NE(notes.NotesText.find("up to 4000     RPM"), std::string::npos);
}

TEST_F(ResultNotesTest, SpecsDecideTheDynoCarbImpellerAndInjectorNotes) {
  engine.SpecStore[slot::ChassisDynoLoss] = "12.5";
  prefs.Prefs[kPrefAllowChassisDynoLoss] = 1;
  SetResultCell(*results, 1, row::IntakeVacuumRow, "3");
  engine.SpecStore[slot::ManifoldType] = "6";
  ResultNotes notes = Build();
  EXPECT_EQ(notes.Caption,
            std::string("Notes Summary:  Dyno Loss = 12.5%, Carb or T/B small") + kTail);
  EXPECT_EQ(notes.NotesText.find("The power reported is reduced by 12.5% from"), 0u);
  EXPECT_NE(notes.NotesText.find("Individual Runner intakes require"), std::string::npos);

  // Supercharged: never the carburettor note; centrifugal: the impeller.
  engine.SpecStore[slot::SuperchargerType] = "2";
  engine.SpecStore[slot::MaxSafeImpellerRpm] = "";
  SetResultCell(*results, 2, row::ImpellerRpmRow, "40000");
  notes = Build();
  EXPECT_EQ(notes.NotesSummary, "Notes Summary:  Dyno Loss = 12.5%, S/C RPM !Extremely! high");
  engine.SpecStore[slot::MaxSafeImpellerRpm] = "35000";
  notes = Build();
  EXPECT_EQ(notes.NotesSummary, "Notes Summary:  Dyno Loss = 12.5%, S/C RPM  high");
  EXPECT_NE(notes.NotesText.find("Impeller RPM of 40000 RPM compared to the Max Safe Impeller "
                                 "RPM in the Centrifugal Specs menu of 35000 .  This is  high."),
            std::string::npos);

  engine.SpecStore[slot::SuperchargerType] = "0";
  prefs.Prefs[kPrefAllowChassisDynoLoss] = 0;
  SetResultCell(*results, 1, row::IntakeVacuumRow, "0");
  SetResultCell(*results, 2, row::InjectorDutyRow, "100");
  EXPECT_EQ(Build(0, 1).Caption, "");
  SetResultCell(*results, 2, row::InjectorDutyRow, "101");
  notes = Build(0, 1);
  EXPECT_EQ(notes.NotesSummary, "Notes Summary:  Injectors small");
  EXPECT_NE(notes.NotesText.find("specs look  small for"), std::string::npos);
  EXPECT_EQ(Build(0, 0).Caption, "");
}

// Past the RPM where friction and pumping take all the cylinders' work the
// table shows torques of 0 and below: said once, from the lowest such RPM.
TEST_F(ResultNotesTest, PointsWithoutBrakePowerAreNamedOnceFromTheirLowestRpm) {
  struct Case {
    const char* name;
    std::vector<const char*> torques;  // points 1..4; "" never written
    std::string summary;               // "" = no note
    const char* paragraphPart;
  };
  const Case cases[] = {
      {"all positive", {"250", "240", "120", ".1"}, "", ""},
      {"the last two below 0",
       {"250", "12", "-3", "-40"},
       "No power from 6000 RPM",
       "The engine makes no brake power at 2 of the 4 RPMs shown, from 6000 RPM: there its "
       "friction and pumping losses take more than all the work its cylinders do"},
      {"exactly 0 at the last",
       {"250", "240", "120", "0"},
       "No power from 7000 RPM",
       "at 1 of the 4 RPMs shown, from 7000 RPM"},
      {"a point not reached",
       {"-5", "-8", "", ""},
       "No power from 4000 RPM",
       "at 2 of the 2 RPMs shown, from 4000 RPM"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NotesInputs fresh;
    for (int p = 1; p <= 4; ++p) {
      if (*c.torques[p - 1] != '\0')
        SetResultCell(*fresh.results, p, row::TorqueRow, c.torques[p - 1]);
    }
    const ResultNotes notes = fresh.Build();
    if (c.summary.empty()) {
      EXPECT_EQ(notes.Caption, "");
      continue;
    }
    EXPECT_EQ(notes.Caption, "Notes Summary:  " + c.summary + kTail);
    EXPECT_EQ(notes.Color, kDarkRed);
    EXPECT_NE(notes.NotesText.find(c.paragraphPart), std::string::npos) << notes.NotesText;
    EXPECT_EQ(notes.NotesText.find("no brake power"), notes.NotesText.rfind("no brake power"));
  }
}

TEST_F(ResultNotesTest, RepeatabilityHintAndChainResults) {
  SetResultCell(*results, 1, row::CalcErrorRow, "1");
  prefs.Prefs[kPrefCalcRepeatability] = 2;
  EXPECT_NE(Build().NotesText.find("  You may want to lower your 'Calculation Repeatability'"),
            std::string::npos);
  const ResultNotes chain = Build(3);
  EXPECT_EQ(chain.Caption, "Notes:  Not available for Chain Calculation");
  EXPECT_EQ(chain.NotesText, chain.Caption);
  EXPECT_EQ(chain.NotesSummary, chain.Caption);
  EXPECT_EQ(chain.Color, kWindowTextColor);
}

}  // namespace
}  // namespace vm

namespace vm {
namespace {

// A point no engine can give is never shown as normal: the notes say so in
// bright red, and a point told so is not also put down to friction.
TEST_F(ResultNotesTest, FiguresNoEngineCanGiveAreToldAsNotPhysical) {
  results->RpmPointCount = 2;
  for (int p = 1; p <= 2; ++p) {
    SetResultCell(*results, p, row::PowerRow, "-20");
    SetResultCell(*results, p, row::VolEffRow, "0.0");
    SetResultCell(*results, p, row::AirFlowRow, "1");
  }
  SetResultCell(*results, 1, row::TorqueRow, "-10");
  SetResultCell(*results, 1, row::ImepRow, "-40");
  SetResultCell(*results, 2, row::TorqueRow, "-84254");
  SetResultCell(*results, 2, row::ImepRow, "-2002");
  const ResultNotes notes = Build();
  // 4000 RPM is the one point without power; the one above it is not physical.
  EXPECT_EQ(notes.Caption,
            "Notes Summary:  No power at 4000 RPM, Results not physical" + std::string(kTail));
  EXPECT_EQ(notes.Color, kBrightRed);
  EXPECT_NE(notes.NotesText.find("At 1 of the 2 RPMs calculated, from 5000 RPM, the figures are "
                                 "missing or not physical"),
            std::string::npos)
      << notes.NotesText;
  EXPECT_NE(notes.NotesText.find("no brake power at 1 of the 2 RPMs shown"), std::string::npos)
      << notes.NotesText;
}

}  // namespace
}  // namespace vm

namespace vm {
namespace {

// The engine makes no power, or figures no engine gives: the notes name a
// setting once where a trial after the run showed it the cause, and never
// one that merely stands near the end of its range (the bore of 1.55 in
// every case); with none shown, what is not physical. A lower RPM range is
// offered only for RPMs above every RPM with power; RPMs without power
// among or below them are named, and nothing untried is said of others.
class LikelySettingNotesTest : public ::testing::Test, protected NotesInputs {
 protected:
  LikelySettingNotesTest() {
    // The short block's limits alone: a bore of 1.5 to 8 in.
    std::filesystem::create_directories(home.path() / "HELP");
    std::filesystem::copy_file(testing::ShippedDataDir() / "HELP" / "help1.txt",
                               home.path() / "HELP" / "help1.txt");
  }
  // The trial of a run whose point at `rpm` gave power with the bore moved in.
  static CauseTrial BoreTried(int rpm) {
    return {rpm,
            {{slot::Bore, "Bore, in (1.55) in the Short Block Menu", "3.13", CauseMend::Power}}};
  }
  testing::TempProgramFolder home;
};

TEST_F(LikelySettingNotesTest, ALowerRangeOnlyForRpmsAboveEveryRpmWithPower) {
  const char* const kLower = "lower the RPM range";
  const char* const kBore = "Bore, in (1.55) in the Short Block Menu";
  struct Case {
    const char* name;
    std::vector<const char*> torques;  // points 1..4
    int tried;                         // the RPM the bore was tried at, 0 = no trial found it
    bool lowerOffered;
    const char* said;  // "" = no more than the power paragraph
  };
  const Case cases[] = {
      {"power gone past 6000 RPM, untried", {"250", "12", "-3", "-40"}, 0, true, ""},
      {"power gone past 6000 RPM, the bore tried", {"250", "12", "-3", "-40"}, 7000, true, kBore},
      {"no power at the lowest RPMs only",
       {"-20", "-3", "15", "30"},
       4000,
       false,
       "at 2 of the 4 RPMs shown, at 4000 to 5000 RPM: there its friction and pumping losses take "
       "more than all the work its cylinders do, so the torque and power shown are 0 or below.  "
       "Tried again at 4000 RPM with Bore, in (1.55) in the Short Block Menu moved in from the "
       "end of its range to 3.13, the engine gives power there.  Move it in and calculate again."},
      {"no power between RPMs with power", {"15", "-3", "30", "12"}, 0, false,
       "at 1 of the 4 RPMs shown, at 5000 RPM: there its friction and pumping losses take more "
       "than all the work its cylinders do, so the torque and power shown are 0 or below.\r\r"},
      {"no power between and above RPMs with power",
       {"15", "-3", "30", "-5"},
       0,
       true,
       "at 2 of the 4 RPMs shown, at 5000 and 7000 RPM: there its friction and pumping losses "
       "take more than all the work its cylinders do, so the torque and power shown are 0 or "
       "below.  The engine can not run from 7000 RPM; lower the RPM range in the Calculate "
       "Performance Conditions."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NotesInputs fresh;
    fresh.engine.SpecStore[slot::Bore] = "1.55";
    if (c.tried > 0) fresh.results->Causes = BoreTried(c.tried);
    for (int p = 1; p <= 4; ++p) SetResultCell(*fresh.results, p, row::TorqueRow, c.torques[p - 1]);
    const std::string text = fresh.Build().NotesText;
    EXPECT_EQ(text.find(kLower) != std::string::npos, c.lowerOffered) << text;
    EXPECT_NE(text.find(c.said), std::string::npos) << text;
    // Nothing the run did not try is said of lower RPMs.
    EXPECT_EQ(text.find("will not help"), std::string::npos) << text;
    EXPECT_EQ(text.find(kBore) != std::string::npos, c.tried > 0) << text;
  }
}

// No RPM shown gives power: what the engine did when tried at a usual RPM
// below them says whether the range is above what it can run (a lower range
// named) or it makes none at all (the specs named); untried, both are said.
TEST_F(LikelySettingNotesTest, NoPowerAtAnyRpmShownSaysWhatTheEngineDidLower) {
  const std::string kPower =
      "  It makes power at 3000 RPM: these RPMs are above what it can run; try a lower RPM "
      "range in the Calculate Performance Conditions.";
  const std::string kBore =
      "  Tried again at 4000 RPM with Bore, in (1.55) in the Short Block Menu moved in from the "
      "end of its range to 3.13, the engine gives power there.  Move it in and calculate again.";
  struct Case {
    const char* name;
    int firstRpm;  // of the four points, 1000 apart
    LowerRpmTrial lower;
    bool boreTried;
    std::string advice;  // what follows the paragraph's first sentence
  };
  const Case cases[] = {
      {"power lower down", 4000, {3000, LowerRpmPower::Power}, false, kPower},
      {"power lower down, the bore tried",
       4000,
       {3000, LowerRpmPower::Power},
       true,
       kPower + kBore},
      {"none lower down either",
       4000,
       {3000, LowerRpmPower::NoPower},
       false,
       "  It makes none at 3000 RPM either, where an engine that runs makes power: check the "
       "specs you changed last."},
      {"none lower down either, the bore tried",
       4000,
       {3000, LowerRpmPower::NoPower},
       true,
       "  It makes none at 3000 RPM either." + kBore},
      {"not tried (a saved test)",
       4000,
       {},
       false,
       "  Try a lower RPM range in the Calculate Performance Conditions: where it makes power "
       "there, these RPMs are above what it can run; where it makes none at 3000 RPM either, "
       "check the specs you changed last."},
      {"a range down to a usual RPM",
       2500,
       {},
       false,
       "  It makes none even at 2500 RPM: check the specs you changed last."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NotesInputs fresh;
    fresh.engine.SpecStore[slot::Bore] = "1.55";
    if (c.boreTried) fresh.results->Causes = BoreTried(4000);
    fresh.results->LowerRpm = c.lower;
    for (int p = 1; p <= 4; ++p) {
      SetResultCell(*fresh.results, p, row::RpmRow, std::to_string(c.firstRpm + 1000 * (p - 1)));
      SetResultCell(*fresh.results, p, row::TorqueRow, "-" + std::to_string(p));
    }
    const ResultNotes notes = fresh.Build();
    const std::string first = "The engine makes no brake power at 4 of the 4 RPMs shown, from " +
                              std::to_string(c.firstRpm) +
                              " RPM: there its friction and pumping losses take more than all "
                              "the work its cylinders do, so the torque and power shown are 0 or "
                              "below.";
    EXPECT_EQ(notes.NotesText.rfind(first + c.advice + "\r\r", 0), 0u) << notes.NotesText;
    EXPECT_EQ(notes.Color, kDarkRed);
  }
}

// No RPM reached gives figures an engine can give, and none is without
// power (a run stopped at an error at its first point, or one whose every
// point is not physical): what the engine did when tried lower is told with
// the figures, and the specs are sent for only where it did not run there.
TEST_F(LikelySettingNotesTest, FiguresNotPhysicalEverywhereSayWhatTheEngineDidLower) {
  const std::string kHead =
      "At 1 of the 1 RPMs calculated the figures are missing or not physical: no engine can give "
      "them, and the calculation could not follow this engine there.  Do not trust the results "
      "at these RPMs.  The table shows no torque, no power, no volumetric efficiency and no air "
      "flow.";
  const struct {
    const char* name;
    LowerRpmTrial lower;
    std::string said;  // what follows kHead
  } cases[] = {
      {"power lower down",
       {3000, LowerRpmPower::Power},
       "  It makes power at 3000 RPM: these RPMs are above what it can run; try a lower RPM range "
       "in the Calculate Performance Conditions.\r\r"},
      {"none lower down either",
       {3000, LowerRpmPower::NoPower},
       "  It makes none at 3000 RPM either, where an engine that runs makes power: check the "
       "specs you changed last.\r\r"},
      {"not physical lower down either",
       {3000, LowerRpmPower::NotPhysical},
       "  Tried at 3000 RPM, its figures are not physical there either: check the specs you "
       "changed last.\r\r"},
      {"not tried (a saved test)", {}, "  Check the specs you changed last.\r\r"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    NotesInputs fresh;
    EraseResults(*fresh.results);
    fresh.results->RpmPointCount = 1;
    fresh.results->Status = {RunFailure::StoppedOnError};
    fresh.results->LowerRpm = c.lower;
    const std::string text = fresh.Build().NotesText;
    EXPECT_EQ(text.rfind(kHead + c.said, 0), 0u) << text;
  }
}

TEST_F(LikelySettingNotesTest, FiguresNotPhysicalNameTheSettingOnceOrTheFigures) {
  results->RpmPointCount = 2;
  for (int p = 1; p <= 2; ++p) {
    SetResultCell(*results, p, row::TorqueRow, "-2.4");
    SetResultCell(*results, p, row::PowerRow, "-1");
    SetResultCell(*results, p, row::AirFlowRow, "3");
  }
  SetResultCell(*results, 1, row::VolEffRow, "12");
  SetResultCell(*results, 2, row::VolEffRow, "-12.3");

  engine.SpecStore[slot::Bore] = "7.9";
  results->Causes = {
      5000, {{slot::Bore, "Bore, in (7.9) in the Short Block Menu", "6.38", CauseMend::Physical}}};
  const std::string named = Build().NotesText;
  const std::string bore =
      "Bore, in (7.9) in the Short Block Menu moved in from the end of its "
      "range to 6.38, the engine gives physical figures there.";
  EXPECT_NE(named.find("the figures are missing or not physical"), std::string::npos) << named;
  ASSERT_NE(named.find(bore), std::string::npos) << named;
  EXPECT_EQ(named.find(bore), named.rfind(bore)) << named;
  EXPECT_EQ(named.find("lower the RPM range"), std::string::npos) << named;

  // Near its end, not tried: the figures, no setting.
  results->Causes = {};
  const std::string figures = Build().NotesText;
  EXPECT_NE(figures.find("At 5000 RPM the table shows a volumetric efficiency below 0 (-12.3).  "
                         "Check the specs you changed last."),
            std::string::npos)
      << figures;
}

}  // namespace
}  // namespace vm
