// Each check of the notes at its limits: caption, paragraph and colour.
#include "results/result_notes.h"

#include <gtest/gtest.h>

#include <algorithm>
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
       "The engine makes no brake power at 2 of the 4 RPMs shown, from 6000 RPM: friction and "
       "pumping losses outweigh the cylinders' work there."},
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

// The engine makes no power, or figures no engine gives: the notes tell one
// cure at most, and only what a run after it showed (a setting moved over
// the same RPMs, else a lower range run as the user would set it); the
// specs are sent for only where the runs found none, and nothing is said
// of RPMs no run showed.
class CureNotesTest : public ::testing::Test, protected NotesInputs {
 protected:
  static CureTrials BoreMended(CureGives gives, int withPower) {
    CureTrials cures;
    cures.made = true;
    cures.settingRuns = 1;
    cures.setting = SettingCure{slot::Bore, "Bore, in",  "Short Block Specs", "1.55", "3.13",
                                gives,      4,           withPower};
    return cures;
  }
  static CureTrials RangeRun(int start, int steps, int step, int shown, int withPower,
                             std::vector<RpmStretch> power = {}) {
    CureTrials cures;
    cures.made = true;
    cures.range.start = start;
    cures.range.steps = steps;
    cures.range.step = step;
    cures.range.shown = shown;
    cures.range.withPower = withPower;
    cures.range.power = std::move(power);
    return cures;
  }
};

TEST_F(CureNotesTest, OneCureAtMostAndOnlyWhatARunShowed) {
  const std::string kBore =
      "  With 'Bore, in' (Short Block Specs) at 3.13, a rerun showed power at all 4 RPMs: set it "
      "to 3.13 and calculate again.";
  const std::string kSpecs = "  Check the specs you changed last.";
  CureTrials none;
  none.made = true;
  CureTrials tried = none;
  tried.settingRuns = 1;
  struct Case {
    const char* name;
    std::vector<const char*> torques;  // points 1..4, 4000 to 7000 RPM; "" = not written
    CureTrials cures;
    std::string said;  // what follows the power paragraph's first sentence
  };
  const Case cases[] = {
      {"power gone past 6000 RPM, no cure found", {"250", "12", "-3", "-40"}, none, ""},
      // A range from the table's own start and step, kept with a test from
      // before: it shows the table's first points again, and is no cure.
      {"power gone past 6000 RPM, the range cut of a test kept",
       {"250", "12", "-3", "-40"},
       RangeRun(4000, 2, 1000, 2, 2),
       ""},
      {"power gone past 6000 RPM, a setting tried mended nothing",
       {"250", "12", "-3", "-40"},
       tried,
       kSpecs},
      {"power gone past 6000 RPM, the bore mended it",
       {"250", "12", "-3", "-40"},
       BoreMended(CureGives::Power, 4),
       kBore},
      {"no power anywhere, the range below run",
       {"-1", "-2", "-3", "-4"},
       RangeRun(3000, 1, 1000, 1, 0),
       "  With Starting RPM 3000, Number of RPM Steps 1 and RPM Step Size 1000 in Calculate "
       "Performance Conditions, a run showed no power at its one RPM." +
           kSpecs},
      {"no power anywhere, the range below gave some",
       {"-1", "-2", "-3", "-4"},
       RangeRun(3000, 20, 500, 20, 13, {{3000, 9000}}),
       "  With Starting RPM 3000, Number of RPM Steps 20 and RPM Step Size 500 in Calculate "
       "Performance Conditions, a run showed power at 3000 to 9000 RPM, 13 of its 20 RPMs."},
      {"no power anywhere, nothing found", {"-1", "-2", "-3", "-4"}, none, kSpecs},
      {"no power anywhere, not tried (a saved test)", {"-1", "-2", "-3", "-4"}, {}, ""},
      {"no power between RPMs with power", {"15", "-3", "30", "12"}, none, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NotesInputs fresh;
    fresh.engine.SpecStore[slot::Bore] = "1.55";
    fresh.results->Cures = c.cures;
    for (int p = 1; p <= 4; ++p) SetResultCell(*fresh.results, p, row::TorqueRow, c.torques[p - 1]);
    const std::string text = fresh.Build().NotesText;
    const std::string sentence =
        "outweigh the cylinders' work there." + c.said + "\r\r";
    EXPECT_NE(text.find(sentence), std::string::npos) << text;
    for (const char* never : {"can not run", "lower the RPM range", "It makes", "either"})
      EXPECT_EQ(text.find(never), std::string::npos) << never << " in " << text;
  }
}

// What the engine as the user last opened or saved it gave decides where
// the user is sent: to the specs changed since it was opened, each named
// with its window, only where it had power at an RPM that now fails and
// nothing tried mended it; where it failed at the same RPMs running clean,
// they lie past what the engine gives and no spec is named; where it
// failed there but was itself broken, only that is told, and with no cure
// the user is sent to check all specs or undo the latest changes, as for
// an engine with nothing changed that ran broken. Where another run made
// ran clean there (the user's own, a setting moved) and no run tried
// brought them nearer power, they lie past what the engine gives, the
// engine as opened named among the runs where it was run; where a clean
// run exists but something tried moved them, the user is sent nowhere,
// as nothing is broken. A cure found sends nowhere. A record kept from
// before the engine as opened was tried tells as it did.
TEST_F(CureNotesTest, TheUserIsSentWhereTheEngineAsOpenedShowsTheFaultLies) {
  const std::string kNamed =
      "Check the specs you changed since the engine was last opened or saved: 'Exh System CFM "
      "Rating' (Exhaust System Specs) and 'Int Valve Diameter' (Cylinder Head Specs).";
  const std::string kOld = "Check the specs you changed last.";
  const std::string kPast =
      "The engine as last opened or saved fails at these RPMs too: they lie past what this "
      "engine gives.";
  const std::string kBrokenToo =
      "The engine as last opened or saved, run too, fails at these RPMs as well.";
  const std::string kAll =
      "Check all input specs or undo your latest changes in engine specs to discover the "
      "'problem spec'.";
  const std::string kNoneGave =
      "No run tried gave power at these RPMs, the engine as last opened or saved among them: "
      "they lie past what this engine gives.";
  const std::string kNoneTried =
      "No run tried gave power at these RPMs: they lie past what this engine gives.";
  const std::vector<std::string> changed = {"'Exh System CFM Rating' (Exhaust System Specs)",
                                            "'Int Valve Diameter' (Cylinder Head Specs)"};
  struct Case {
    const char* name;
    OpenedGave opened;
    bool openedBroken;
    bool cured;
    std::vector<std::string> told;  // in this order; every other of the sentences is absent
    bool past = false;              // CureTrials::pastShown
    bool clean = false;             // CureTrials::cleanShown
  };
  const Case cases[] = {
      {"a change broke RPMs the engine as opened had", OpenedGave::Power, false, false, {kNamed}},
      {"the same, a change undone mended them", OpenedGave::Power, false, true, {}},
      {"the same, the engine as opened itself broken elsewhere",
       OpenedGave::Power,
       true,
       false,
       {kNamed}},
      {"the engine as opened ran clean and failed there too",
       OpenedGave::Same,
       false,
       false,
       {kPast}},
      {"the engine as opened was broken and failed there too",
       OpenedGave::Broken,
       true,
       false,
       {kBrokenToo, kAll}},
      {"the same, its setting moved further in mended it", OpenedGave::Broken, true, true, {}},
      {"nothing changed, the engine ran clean", OpenedGave::Unchanged, false, false, {}},
      {"nothing changed, the engine ran broken", OpenedGave::Unchanged, true, false, {kAll}},
      {"nothing changed, a setting mended it", OpenedGave::Unchanged, true, true, {}},
      {"the engine as opened not run", OpenedGave::NotRun, false, false, {}},
      {"a record from before", OpenedGave::Unknown, false, false, {kOld}},
      {"the engine as opened broken, the user's run clean, nothing tried moved them",
       OpenedGave::Broken,
       true,
       false,
       {kNoneGave},
       true,
       true},
      {"the engine as opened broken, the user's run clean, a setting moved them nearer",
       OpenedGave::Broken,
       true,
       false,
       {},
       false,
       true},
      {"nothing changed, the engine ran broken, a setting's clean run failed there too",
       OpenedGave::Unchanged,
       true,
       false,
       {kNoneTried},
       true,
       true},
      {"nothing changed, the engine ran broken, a clean run moved by a setting",
       OpenedGave::Unchanged,
       true,
       false,
       {},
       false,
       true},
      {"the engine as opened not run, the user's run clean",
       OpenedGave::NotRun,
       false,
       false,
       {kNoneTried},
       true,
       true},
      {"the engine as opened ran clean and failed there too, also judged so",
       OpenedGave::Same,
       false,
       false,
       {kPast},
       true,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NotesInputs fresh;
    fresh.engine.SpecStore[slot::Bore] = "1.55";
    CureTrials cures = c.cured ? BoreMended(CureGives::Power, 4) : CureTrials{};
    cures.made = true;
    cures.settingRuns = 1;
    cures.opened = c.opened;
    cures.openedBroken = c.openedBroken;
    cures.pastShown = c.past;
    cures.cleanShown = c.clean;
    if (c.opened != OpenedGave::Unknown && c.opened != OpenedGave::Unchanged)
      cures.changed = changed;
    fresh.results->Cures = cures;
    for (int p = 1; p <= 4; ++p)
      SetResultCell(*fresh.results, p, row::TorqueRow, p > 2 ? "-3" : "250");
    const std::string text = fresh.Build().NotesText;
    std::size_t from = 0;
    for (const std::string& sentence : c.told) {
      from = text.find(sentence, from);
      ASSERT_NE(from, std::string::npos) << sentence << " not after the one before in " << text;
    }
    for (const std::string& sentence :
         {kNamed, kOld, kPast, kBrokenToo, kAll, kNoneGave, kNoneTried}) {
      if (std::find(c.told.begin(), c.told.end(), sentence) == c.told.end()) {
        EXPECT_EQ(text.find(sentence), std::string::npos) << sentence << " in " << text;
      }
    }
  }
}

// A sentence about the RPMs that failed says "these RPMs" right after the
// finding that names them, and names them where another sentence naming
// RPMs stands between, as the lower range's does. A lower range's run an error ended is told by the
// RPMs it calculated before it, and names the RPM it stopped at.
TEST_F(CureNotesTest, TheRpmsThatLiePastAreNamedWhereOtherRpmsStandBetween) {
  const std::string kThese =
      "The engine as last opened or saved fails at these RPMs too: they lie past what this "
      "engine gives.";
  const std::string kNamed =
      "The engine as last opened or saved fails at 5000 to 7000 RPM too: they lie past what this "
      "engine gives.";
  RangeTrial stopped;
  stopped.start = 1000;
  stopped.steps = 4;
  stopped.step = 500;
  stopped.shown = 3;
  stopped.withPower = 2;
  stopped.power = {{1000, 1500}};
  stopped.stoppedAt = 2500;
  RangeTrial through = stopped;
  through.stoppedAt = 0;
  through.shown = 4;
  struct Case {
    const char* name;
    RangeTrial range;
    std::vector<std::string> told;
  };
  const Case cases[] = {
      {"nothing between", {}, {kThese}},
      {"the lower range's run between",
       through,
       {"a run showed power at 1000 to 1500 RPM, 2 of its 4 RPMs.", kNamed}},
      {"the lower range's run an error ended between",
       stopped,
       {"a run showed power at 1000 to 1500 RPM, 2 of the 3 RPMs it calculated before an error "
        "at 2500 RPM ended it.",
        kNamed}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NotesInputs fresh;
    // Power at 4000 RPM, none from 5000.
    for (int p = 1; p <= 4; ++p)
      SetResultCell(*fresh.results, p, row::TorqueRow, p > 1 ? "-3" : "250");
    fresh.results->Cures.made = true;
    fresh.results->Cures.opened = OpenedGave::Same;
    fresh.results->Cures.range = c.range;
    const std::string text = fresh.Build().NotesText;
    std::size_t from = 0;
    for (const std::string& sentence : c.told) {
      from = text.find(sentence, from);
      ASSERT_NE(from, std::string::npos) << sentence << " not after the one before in " << text;
    }
    if (c.told.back() == kNamed) {
      EXPECT_EQ(text.find(kThese), std::string::npos) << text;
    }
  }
}

// Many changes are named three at most, the rest counted.
TEST_F(CureNotesTest, ManyChangesAreNamedThreeAtMost) {
  CureTrials cures;
  cures.made = true;
  cures.opened = OpenedGave::Power;
  cures.changed = {"'A' (Short Block Specs)", "'B' (Short Block Specs)",
                   "'C' (Cylinder Head Specs)", "'D' (Exhaust System Specs)",
                   "'E' (Exhaust System Specs)"};
  results->Cures = cures;
  for (int p = 1; p <= 4; ++p) SetResultCell(*results, p, row::TorqueRow, p > 2 ? "-3" : "250");
  const std::string text = Build().NotesText;
  EXPECT_NE(text.find("opened or saved: 'A' (Short Block Specs), 'B' (Short Block Specs), 'C' "
                      "(Cylinder Head Specs) and 2 more."),
            std::string::npos)
      << text;
}

// A point whose figures are not physical stands between the RPMs without
// power on either side of it: they are named apart.
TEST_F(CureNotesTest, APointNotPhysicalBreaksAStretchWithoutPower) {
  results->RpmPointCount = 4;
  for (const auto& [p, torque] : {std::pair{1, "-1"}, {3, "-2"}, {4, "-3"}}) {
    SetResultCell(*results, p, row::TorqueRow, torque);
    // Figures an engine gives, whatever the torque.
    for (const auto& [r, v] : {std::pair{row::PowerRow, "-1"},
                               {row::VolEffRow, "80"},
                               {row::AirFlowRow, "300"},
                               {row::FuelFlowRow, "100"},
                               {row::ThermalEfficiencyRow, "30"},
                               {row::ImepRow, "120"}})
      SetResultCell(*results, p, r, v);
  }
  const ResultNotes notes = Build();
  EXPECT_NE(notes.NotesText.find("no brake power at 3 of the 3 RPMs shown, at 4000 and 6000 to "
                                 "7000 RPM:"),
            std::string::npos)
      << notes.NotesText;
  EXPECT_NE(notes.NotesText.find("At 1 of the 4 RPMs calculated, at 5000 RPM, the figures"),
            std::string::npos)
      << notes.NotesText;
}

// Stopped on the error answered No at its first RPM: the table shows no
// column, and the notes say where the run stopped, counting no RPMs.
TEST_F(CureNotesTest, AStopAtTheFirstRpmIsToldAsTheStop) {
  EraseResults(*results);
  results->RpmPointCount = 1;
  results->Status = {RunFailure::StoppedOnError};
  results->Cures = RangeRun(3000, 20, 500, 20, 20);
  engine.SpecStore[slot::StartRpm] = "15000";
  engine.SpecStore[slot::RpmStep] = "500";
  const ResultNotes notes = Build();
  EXPECT_EQ(notes.NotesText.rfind(
                "The calculation was stopped on the error answered No at its first RPM, 15000 "
                "RPM, before it had any results.  With Starting RPM 3000, Number of RPM Steps 20 "
                "and RPM Step Size 500 in Calculate Performance Conditions, a run showed power at "
                "all 20 RPMs: set these and calculate again.\r\r",
                0),
            0u)
      << notes.NotesText;
  for (const char* never : {"RPMs calculated", "table shows no", "Check the specs"})
    EXPECT_EQ(notes.NotesText.find(never), std::string::npos) << never;
  EXPECT_EQ(notes.NotesSummary, "Notes Summary:  Stopped at an error");
  EXPECT_EQ(notes.Color, kDarkRed);

  // Put back from a file, with no runs after it: no RPM is named and no
  // cure told.
  results->Cures = {};
  EXPECT_EQ(Build().NotesText.rfind("The calculation was stopped on the error answered No at its "
                                    "first RPM before it had any results.\r\r",
                                    0),
            0u);
}

// Columns the run left blank, and the point a turbocharger failed at past
// the last column, are named by the RPMs the run was at there, for a run
// just made; a test put back without its runs names none.
TEST_F(CureNotesTest, BlankColumnsAndTheTurbosPointAreNamedByTheirRpms) {
  EraseResults(*results);
  results->RpmPointCount = 2;
  engine.SpecStore[slot::StartRpm] = "1000";
  engine.SpecStore[slot::RpmStep] = "500";
  results->Cures.made = true;
  const std::string blank = Build().NotesText;
  EXPECT_NE(blank.find("At 2 of the 2 RPMs calculated, from 1000 RPM, the figures are missing"),
            std::string::npos)
      << blank;
  EXPECT_NE(blank.find("At 1000 RPM the table shows no torque"), std::string::npos) << blank;
  results->Cures = {};
  const std::string kept = Build().NotesText;
  EXPECT_NE(kept.find("At 2 of the 2 RPMs calculated the figures"), std::string::npos) << kept;

  results->RpmPointCount = 0;
  results->Status = RunStatus::TurbochargerFailedAt(1);
  results->Cures.made = true;
  const std::string turbo = Build().NotesText;
  EXPECT_NE(turbo.find("The calculation stopped at RPM point 1, 1000 RPM: the turbocharger"),
            std::string::npos)
      << turbo;
}

TEST_F(CureNotesTest, FiguresNotPhysicalNameTheCureOnceOrWhatWasNotHeld) {
  results->RpmPointCount = 2;
  for (int p = 1; p <= 2; ++p) {
    SetResultCell(*results, p, row::TorqueRow, "-2.4");
    SetResultCell(*results, p, row::PowerRow, "-1");
    SetResultCell(*results, p, row::AirFlowRow, "3");
  }
  SetResultCell(*results, 1, row::VolEffRow, "12");
  SetResultCell(*results, 2, row::VolEffRow, "-12.3");
  engine.SpecStore[slot::Bore] = "7.9";
  results->Cures = BoreMended(CureGives::Physical, 1);
  const std::string named = Build().NotesText;
  const std::string bore =
      "a rerun showed figures an engine can give at all 4 RPMs, with power at 1 of them: set it "
      "to 3.13 and calculate again.";
  EXPECT_NE(named.find("the figures are missing or not physical"), std::string::npos) << named;
  ASSERT_NE(named.find(bore), std::string::npos) << named;
  EXPECT_EQ(named.find(bore), named.rfind(bore)) << named;
  EXPECT_EQ(named.find("Check the specs"), std::string::npos) << named;

  // No cure found: the figures, and what the run could not hold.
  results->Cures = {};
  results->Cures.made = true;
  const std::string figures = Build().NotesText;
  EXPECT_NE(figures.find("At 5000 RPM the table shows a volumetric efficiency below 0 (the "
                         "table's -12.3 %).  Check the specs you changed last."),
            std::string::npos)
      << figures;
  // A step that failed there and was gone on from is the run's word too.
  results->StepFailed.set(2);
  const std::string stepped = Build().NotesText;
  EXPECT_NE(stepped.find("At 5000 RPM the calculation went on past a step that failed; the table "
                         "shows a volumetric efficiency below 0 (the table's -12.3 %) there.  "
                         "Check"),
            std::string::npos)
      << stepped;
  results->SaidCanNotRun.set(2);
  results->CouldNotHold[2] = "the end gas's ignition delay";
  const std::string held = Build().NotesText;
  EXPECT_NE(held.find("At 5000 RPM the calculation could not hold the end gas's ignition "
                      "delay.  Check"),
            std::string::npos)
      << held;
  // Where it does not say what, the figures are named: one, and the others
  // counted.
  results->CouldNotHold[2].clear();
  SetResultCell(*results, 2, row::AirFlowRow, "-3");
  const std::string unsaid = Build().NotesText;
  EXPECT_NE(unsaid.find("At 5000 RPM the calculation could not hold a value of the engine's "
                        "cycle; the table shows a volumetric efficiency below 0 (the table's "
                        "-12.3 %) and 1 more there.  Check"),
            std::string::npos)
      << unsaid;
}

}  // namespace
}  // namespace vm
