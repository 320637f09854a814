// The engine as the user opened it is evidence of what the engine gives
// only where it ran clean; so is any run the program made, the user's own
// among them. Engines opened broken (a setting at an end of its range in
// the file) have each cure the notes tell followed as the user follows it,
// and the run after is never told its RPMs lie past what the engine gives
// where the same engine with that setting in the middle of its range gives
// power there; where the cure's run is clean and fails only where the
// engine as shipped fails, it is told they lie past the engine, and the
// user is not sent to hunt for a problem spec. Around them, the user's own
// use is kept: a lower range is offered whichever road the trials took and
// told wherever its run shows power, the specs changed are named with
// their windows, the trials stop once the engine as opened is matched, and
// the progress window's count never says a last trial before another.
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/sim/run/changed_engine_run.h"
#include "engine/spec_help_file.h"
#include "engine/spec_slots.h"
#include "platform/number_forms.h"
#include "sim/checks/unasked_check.h"
#include "sim/run/driver/cure_trials.h"
#include "sim/table/brake_power_points.h"
#include "sim/table/result_rows.h"
#include "sim/table/settings_at_limits.h"
#include "sim/table/tried_cures.h"

namespace vm::testing {
namespace {

const std::string kLiesPast = "they lie past what this engine gives";
const std::string kCheckAllSpecs =
    "Check all input specs or undo your latest changes in engine specs to discover the 'problem "
    "spec'.";

// Whether a progress count of trials, each `numbers[i]` of `mosts[i]`,
// never says a trial is the last and then shows another.
bool NeverLastThenAnother(const std::vector<int>& numbers, const std::vector<int>& mosts) {
  for (std::size_t i = 0; i + 1 < numbers.size(); ++i)
    if (numbers[i] >= mosts[i]) return false;
  return true;
}

class BrokenBaseline : public ChangedEngineRunTest {
 protected:
  // The slot of the number setting captioned `caption` that `file`'s run
  // reads, and the middle of its range; 0 where there is none.
  int SlotOf(const char* file, const std::string& caption, std::string* middle = nullptr) {
    HeadlessCalculation& loaded = Load(file, "1000", "1", "500");
    int found = 0;
    ForEachNumberSettingOfTheRun(loaded.engine, false, home.path(),
                                 [&](int slot, const SpecHelp& help) {
                                   if (help.caption != caption || found) return;
                                   found = slot;
                                   if (middle) *middle = PlainText(MovedIn(help.min, help, 0.5));
                                 });
    return found;
  }
  // The RPMs of `results` without power, judged by `engine`'s bounds.
  static std::vector<double> Powerless(const RunResults& results, const EngineData& engine) {
    std::vector<double> rpms;
    const FigureBounds bounds = BoundsOf(engine);
    for (int p = 1; p <= results.RpmPointCount && p < kResultColumnCount; ++p)
      if (PointImpossible(results, bounds, p) || ResultCellNumber(results, p, row::TorqueRow) <= 0)
        rpms.push_back(ResultCellNumber(results, p, row::RpmRow));
    return rpms;
  }
  // Runs `engine` as the user has it, with nothing of the trials kept.
  std::unique_ptr<UserCalc> Plain(const ChangedEngine& engine) {
    std::unique_ptr<UserCalc> user;
    RunChanged(engine, user, false);
    return user;
  }
};

TEST_F(BrokenBaseline, ACureFollowedOnAnEngineOpenedBrokenIsNeverToldItLiesPast) {
  struct Case {
    const char* file;
    const char* start;
    std::string caption;
    const char* inFile;
  };
  const Case cases[] = {
      {"2.0L 16V Turbo.QRV", "1000", "Avg Runner Dia, in", "0.5"},
      {"350 SB V8 Street.QRV", "1000", "Exh System CFM Rating", "15"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " " + c.start + " " + c.caption);
    std::string middle;
    const int slot = SlotOf(c.file, c.caption, &middle);
    ASSERT_NE(slot, 0);
    Settings inFile = {{slot, c.inFile}};
    // The engine with the setting at the middle of its range: what a claim
    // of "lie past" is held to.
    Settings atMiddle = {{slot, middle.c_str()}};
    const std::unique_ptr<UserCalc> mid = Plain({c.file, c.start, "20", "500", atMiddle, {}});
    const std::vector<double> midPowerless = Powerless(*mid->results, mid->engine);

    std::vector<std::string> followed;
    std::unique_ptr<UserCalc> user;
    ASSERT_NO_FATAL_FAILURE(RunChanged({c.file, c.start, "20", "500", inFile, {}}, user));
    // Each cure told followed, twice at most: the notes after it never say
    // the RPMs lie past the engine where the middle gives power there.
    for (int round = 0; round < 2 && user->results->Cures.setting; ++round) {
      const SettingCure cure = *user->results->Cures.setting;
      followed.push_back(cure.movedTo);
      Settings since = {{cure.slot, followed.back().c_str()}};
      ASSERT_NO_FATAL_FAILURE(
          RunChanged({c.file, c.start, "20", "500", inFile, since}, user, false));
      const std::string& notes = user->view.Notes.NotesText;
      if (notes.find(kLiesPast) == std::string::npos) continue;
      for (const double rpm : Powerless(*user->results, user->engine))
        EXPECT_NE(std::find(midPowerless.begin(), midPowerless.end(), rpm), midPowerless.end())
            << rpm << " RPM: " << notes;
    }
    ASSERT_FALSE(followed.empty()) << "no cure told";
    // A cure told after one followed lies further in.
    if (followed.size() > 1) {
      EXPECT_NE(followed[1], followed[0]);
    }
  }
}

// The lower range is offered wherever no RPM of the run has power: with
// nothing changed and with a change since opening alike.
TEST_F(BrokenBaseline, TheLowerRangeIsOfferedWhicheverRoadTheTrialsTook) {
  const std::string range =
      "With Starting RPM 3000, Number of RPM Steps 16 and RPM Step Size 500 in Calculate "
      "Performance Conditions, a run showed power at 3000 to 8500 RPM, 12 of its 16 RPMs.";
  const Settings bigAirCleaner = {{slot::AirCleanerCfm, "20000"}};
  for (const ChangedEngine& engine :
       {ChangedEngine{"350 SB V8 Street.QRV", "12000", "16", "500", {}, {}},
        ChangedEngine{"350 SB V8 Street.QRV", "12000", "16", "500", {}, bigAirCleaner}}) {
    SCOPED_TRACE(engine.since.empty() ? "nothing changed" : "the air cleaner changed");
    std::unique_ptr<UserCalc> user;
    ASSERT_NO_FATAL_FAILURE(RunChanged(engine, user));
    const std::string& notes = user->view.Notes.NotesText;
    EXPECT_NE(notes.find(range), std::string::npos) << notes;
    EXPECT_EQ(notes.find("Check the specs"), std::string::npos) << notes;
    EXPECT_EQ(notes.find(kCheckAllSpecs), std::string::npos) << notes;
  }
}

// An engine opened broken (its exhaust lash at the end of its range in its
// file) is told the cure its trials found; followed, the run is clean and
// fails only from 10000 RPM, where the engine as opened fails too and no
// run tried gives power: those RPMs lie past what the engine gives, and
// the user is not sent to hunt for a problem spec nor to undo the cure.
TEST_F(BrokenBaseline, AnEngineOpenedBrokenWhoseCureRunsCleanIsToldTheRestLiePast) {
  const int lash = SlotOf("2.0L 16V EFI.QRV", "Exh Designed Valve Lash, in");
  ASSERT_NE(lash, 0);
  const Settings wideLash = {{lash, "0.1"}};
  std::unique_ptr<UserCalc> user;
  ASSERT_NO_FATAL_FAILURE(
      RunChanged({"2.0L 16V EFI.QRV", "1000", "20", "500", wideLash, {}}, user));
  ASSERT_TRUE(user->results->Cures.setting.has_value()) << user->view.Notes.NotesText;
  const std::string cure = user->results->Cures.setting->movedTo;
  EXPECT_EQ(user->view.Notes.NotesText.find(kCheckAllSpecs), std::string::npos);
  ASSERT_NO_FATAL_FAILURE(RunChanged(
      {"2.0L 16V EFI.QRV", "1000", "20", "500", wideLash, {{lash, cure.c_str()}}}, user));
  const CureTrials& cures = user->results->Cures;
  const std::string& notes = user->view.Notes.NotesText;
  EXPECT_EQ(cures.opened, OpenedGave::Broken);
  EXPECT_FALSE(CureFound(cures)) << notes;
  EXPECT_TRUE(cures.pastShown);
  EXPECT_EQ(notes.find(kCheckAllSpecs), std::string::npos) << notes;
  EXPECT_NE(notes.find("No run tried gave power at these RPMs, the engine as last opened or "
                       "saved among them: they lie past what this engine gives."),
            std::string::npos)
      << notes;
  EXPECT_EQ(notes.find("Check the specs"), std::string::npos) << notes;
  // The engine as shipped fails there too: the claim holds.
  const std::unique_ptr<UserCalc> shipped =
      Plain({"2.0L 16V EFI.QRV", "1000", "20", "500", {}, {}});
  const std::vector<double> shippedPowerless = Powerless(*shipped->results, shipped->engine);
  for (const double rpm : Powerless(*user->results, user->engine))
    EXPECT_NE(std::find(shippedPowerless.begin(), shippedPowerless.end(), rpm),
              shippedPowerless.end())
        << rpm;
}

// The cure told for an engine opened broken (the 350's exhaust system
// rated 10 cfm in its file), followed in the same session as the user
// follows it: its run is clean and fails from 9000 RPM as the engine as
// shipped does. The notes tell those RPMs lie past what the engine gives,
// and neither send the user to find a problem spec nor to undo the cure.
// Where the run's figures are not clean (the file's own setting, the
// first run), nothing is concluded from it.
TEST_F(BrokenBaseline, ACureFollowedInItsSessionLeavesRpmsThatLiePastTheEngine) {
  std::unique_ptr<UserCalc> user;
  ASSERT_NO_FATAL_FAILURE(RunChanged(
      {"350 SB V8 Street.QRV", "1000", "20", "500", {{slot::ExhaustSystemCfm, "10"}}, {}}, user));
  ASSERT_TRUE(user->results->Cures.setting.has_value()) << user->view.Notes.NotesText;
  EXPECT_FALSE(user->results->Cures.pastShown);
  EXPECT_EQ(user->view.Notes.NotesText.find(kLiesPast), std::string::npos);
  const std::string cure = user->results->Cures.setting->movedTo;
  EXPECT_EQ(cure, "1000");
  // Typed into its box and run again, the warnings let pass kept.
  user->engine.SpecStore[slot::ExhaustSystemCfm] = cure;
  prompter.answers.assign(200, Answer::Yes);
  ASSERT_EQ(user->Run(), CalcHpOutcome::Shown);
  const std::string& notes = user->view.Notes.NotesText;
  EXPECT_EQ(notes.find("Check all input specs"), std::string::npos) << notes;
  EXPECT_EQ(notes.find("undo your latest changes"), std::string::npos) << notes;
  EXPECT_NE(notes.find("from 9000 RPM: friction and pumping losses outweigh the cylinders' work "
                       "there.  No run tried gave power at these RPMs, the engine as last opened "
                       "or saved among them: they lie past what this engine gives."),
            std::string::npos)
      << notes;
  const std::unique_ptr<UserCalc> shipped =
      Plain({"350 SB V8 Street.QRV", "1000", "20", "500", {}, {}});
  EXPECT_EQ(Powerless(*shipped->results, shipped->engine), Powerless(*user->results, user->engine));
}

// The lower range is told wherever its run shows power, an error that
// ended it above them notwithstanding (the 350 with its intake valves at
// 4 in, over 12000 RPM and up); the sentence after it names the RPMs it
// says lie past the engine, as the range's RPMs stand between. Followed as
// the user types it, the range gives power where told.
TEST_F(BrokenBaseline, TheLowerRangeIsToldWhereItsRunShowsPower) {
  std::unique_ptr<UserCalc> user;
  ASSERT_NO_FATAL_FAILURE(RunChanged(
      {"350 SB V8 Street.QRV", "12000", "16", "500", {}, {{slot::IntakeValveDiameter, "4"}}},
      user));
  const std::string& notes = user->view.Notes.NotesText;
  EXPECT_NE(notes.find("With Starting RPM 3000, Number of RPM Steps 16 and RPM Step Size 500 in "
                       "Calculate Performance Conditions, a run showed power at 3000 to 7500 RPM, "
                       "10 of the 15 RPMs it calculated before an error at 10500 RPM ended it.  "
                       "The engine as last opened or saved fails at 12000 to 19500 RPM too: they "
                       "lie past what this engine gives."),
            std::string::npos)
      << notes;
  EXPECT_EQ(notes.find("at these RPMs"), std::string::npos) << notes;
  EXPECT_EQ(user->results->Cures.range.stoppedAt, 10500);
  const std::unique_ptr<UserCalc> lower =
      Plain({"350 SB V8 Street.QRV", "3000", "16", "500", {}, {{slot::IntakeValveDiameter, "4"}}});
  const std::vector<double> powerless = Powerless(*lower->results, lower->engine);
  for (double rpm = 3000; rpm <= 7500; rpm += 500)
    EXPECT_EQ(std::find(powerless.begin(), powerless.end(), rpm), powerless.end()) << rpm;
}

// Two changes since opening where the engine as opened had power: the
// trials stop once a change undone mends every RPM the engine as opened
// had power at, and the progress window counts no trial that is not made.
TEST_F(BrokenBaseline, TheTrialsStopOnceTheEngineAsOpenedIsMatched) {
  std::unique_ptr<UserCalc> user;
  ASSERT_NO_FATAL_FAILURE(
      RunChanged({"350 SB V8 Street.QRV",
                  "1000",
                  "20",
                  "500",
                  {},
                  {{slot::AirCleanerCfm, "20000"}, {slot::ExhaustSystemCfm, "15"}}},
                 user));
  struct Host : SilentRunHost {
    void CureTrialStarted(const std::string&, int number, int most) override {
      numbers.push_back(number);
      mosts.push_back(most);
    }
    std::vector<int> numbers, mosts;
  } host;
  const RunCheck letsAllRun = [](EngineData&) { return TrialCheck{true, {}}; };
  const CycleModelsMaker real = [](DuctMeshes& ducts, CalcErrorLog& log) {
    return std::unique_ptr<CycleModels>(std::make_unique<RealCycleModels>(ducts, log));
  };
  const CureTrials cures = TryCures(*user->results, user->engine, user->asOpened.get(), user->prefs,
                                    user->folder, letsAllRun, real, host);
  ASSERT_TRUE(cures.setting.has_value());
  EXPECT_EQ(cures.setting->slot, slot::ExhaustSystemCfm);
  EXPECT_TRUE(cures.setting->undone);
  // The engine as opened, then the exhaust undone: no third run; the
  // count never said a last trial before it.
  EXPECT_EQ(host.numbers, (std::vector<int>{1, 2}));
  EXPECT_TRUE(NeverLastThenAnother(host.numbers, host.mosts));
  EXPECT_EQ(cures.changed,
            (std::vector<std::string>{"'Air Cleaner CFM Rating' (Intake System Specs)",
                                      "'Exh System CFM Rating' (Exhaust System Specs)"}));
}

// The progress window's count of trials, over the roads the trials take
// (the engine as opened running clean, broken, or with power, a change
// undone, the settings near their ends, the lower range after any of
// them), never says a trial is the last and then shows another.
TEST_F(BrokenBaseline, TheTrialCountNeverSaysALastTrialBeforeAnother) {
  const Settings narrowExhaust = {{slot::ExhaustSystemCfm, "10"}};
  const Settings bigAirCleaner = {{slot::AirCleanerCfm, "20000"}};
  const Settings bigValves = {{slot::IntakeValveDiameter, "4"}};
  const ChangedEngine cases[] = {
      {"350 SB V8 Street.QRV", "12000", "16", "500", {}, bigAirCleaner},
      {"350 SB V8 Street.QRV", "12000", "16", "500", {}, bigValves},
      {"350 SB V8 Street.QRV", "12000", "16", "500", {}, {}},
      {"350 SB V8 Street.QRV", "1000", "20", "500", narrowExhaust, {}},
      {"350 SB V8 Street.QRV",
       "1000",
       "20",
       "500",
       narrowExhaust,
       {{slot::ExhaustSystemCfm, "1000"}}},
      {"350 SB V8 Street.QRV", "1000", "20", "500", {}, narrowExhaust},
      {"350 SB V8 Street.QRV", "12000", "16", "500", narrowExhaust, bigAirCleaner},
      {"2.0L 16V Turbo.QRV", "12000", "16", "500", {}, bigAirCleaner},
  };
  struct Host : SilentRunHost {
    void CureTrialStarted(const std::string&, int number, int most) override {
      numbers.push_back(number);
      mosts.push_back(most);
    }
    std::vector<int> numbers, mosts;
  };
  const CycleModelsMaker real = [](DuctMeshes& ducts, CalcErrorLog& log) {
    return std::unique_ptr<CycleModels>(std::make_unique<RealCycleModels>(ducts, log));
  };
  int withTrials = 0;
  for (const ChangedEngine& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " " + c.start + (c.inFile.empty() ? "" : ", in its file") +
                 (c.since.empty() ? "" : ", changed since"));
    std::unique_ptr<UserCalc> user;
    ASSERT_NO_FATAL_FAILURE(RunChanged(c, user, false));
    Host host;
    const AcceptedWarnings& accepted = user->accepted;
    const bool metric = user->prefs.MetricUnits();
    const std::filesystem::path folder = user->folder;
    const RunCheck check = [&](EngineData& engine) {
      return CheckTrialEngine(engine, accepted, metric, folder);
    };
    TryCures(*user->results, user->engine, user->asOpened.get(), user->prefs, user->folder, check,
             real, host);
    if (!host.numbers.empty()) ++withTrials;
    for (std::size_t i = 0; i < host.numbers.size(); ++i)
      EXPECT_EQ(host.numbers[i], static_cast<int>(i) + 1);
    EXPECT_TRUE(NeverLastThenAnother(host.numbers, host.mosts))
        << ::testing::PrintToString(host.numbers) << " of " << ::testing::PrintToString(host.mosts);
  }
  EXPECT_GE(withTrials, 6);
}

}  // namespace
}  // namespace vm::testing
