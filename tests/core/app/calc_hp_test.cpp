#include "app/calc_hp.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "filelib/calc_error_log.h"
#include "platform/program_folder.h"
#include "platform/text_file.h"
#include "results/history_log.h"
#include "results/test_results_file.h"
#include "saving/program_folder_seed.h"
#include "sim/run/cycle/real_cycle_models.h"
#include "sim/run/record/cycle_data_file.h"
#include "sim/table/result_rows.h"
#include "sim/table/results_table.h"
#include "support/locked_folder.h"
#include "support/program_start.h"
#include "support/shown_results_fixture.h"

namespace vm {
namespace {

// An engine model that does no physics: every cycle traps nothing and does
// no work, so each point settles at once.
class IdleModels : public CycleModels {
 public:
  void ResetSimState() override {}
  bool SetUpPass(RunState&) override { return true; }
  void SetUpRpmPoint(RunState&) override {}
  bool StartCycle(RunState&) override { return true; }
  void BeginCrankStep(RunState&) override {}
  void SubStep(RunState&) override {}
  void CompleteCrankStep(RunState&) override {}
  void FillRecordInputs(const RunState&, CycleStepInputs&) override {}
  void FinishCrankStep(RunState&) override {}
  void EndCycle(RunState&) override {}
  void EndRpmPoint(RunState&) override {}
  void FinishSingleRun(RunState&) override {}
};

// A host without windows whose user asks for `stopRequest` at every poll,
// or, with `stopAtTrials`, stops once the first cure trial is shown.
class AskingHost : public SilentRunHost {
 public:
  AskingHost(int stopRequest, bool stopAtTrials, std::vector<std::string>& steps)
      : stopRequest_(stopRequest), stopAtTrials_(stopAtTrials), steps_(steps) {}
  int StopRequest() const override { return stopRequest_; }
  void CureTrialStarted(const std::string& what, int, int) override {
    steps_.push_back("trial " + what);
    if (stopAtTrials_) stopRequest_ = 1;
  }
  void CureTrialsEnded() override { steps_.push_back("trials ended"); }

 private:
  int stopRequest_;
  bool stopAtTrials_;
  std::vector<std::string>& steps_;
};

class CalcHpTest : public testing::ShownResultsTest {
 protected:
  // The input check reads the limits of the specs from the help files and
  // the choices of its lists from the choice-list files.
  CalcHpTest() {
    for (const char* folder : {"HELP", "COMBO"}) {
      for (const auto& file : std::filesystem::directory_iterator(testing::ShippedDataDir() / folder))
        home.Write(std::string(folder) + "/" + file.path().filename().string(),
                   *ReadFileBytes(file.path()));
    }
  }

  // Runs the use case, the user asking for `stopRequest` during the run,
  // with the idle models or those `real` makes; the windows' steps are
  // logged in order.
  CalcHpOutcome Run(int stopRequest, const CycleModelsMaker& real = {}) {
    CalcHpWindows windows;
    windows.showNotice = [this](int code, const std::function<void()>&) {
      steps.push_back("notice " + std::to_string(code));
    };
    windows.openResults = [this] { steps.push_back("open"); };
    windows.closeResults = [this] { steps.push_back("close"); };
    windows.makeHost = [this, stopRequest] {
      steps.push_back("host");
      return std::make_unique<AskingHost>(stopRequest, stopAtTrials, steps);
    };
    const CycleModelsMaker models = [this, &real](DuctMeshes& ducts, CalcErrorLog& log) {
      steps.push_back("models");
      if (real) return real(ducts, log);
      return std::unique_ptr<CycleModels>(std::make_unique<IdleModels>());
    };
    return RunCalcHp(Context(), accepted, tuning, ducts, models, windows);
  }

  // The program's own engine models.
  static std::unique_ptr<CycleModels> RealModels(DuctMeshes& ducts, CalcErrorLog& log) {
    return std::make_unique<RealCycleModels>(ducts, log);
  }

  AcceptedWarnings accepted;
  TuningFlags tuning;
  DuctMeshes ducts;
  std::vector<std::string> steps;
  bool stopAtTrials = false;
};

TEST_F(CalcHpTest, AnEngineTheCheckStopsKeepsTheLastResultsAndIsNotRun) {
  FillNinePointRun();
  engine.SpecStore[slot::Bore] = "";
  shell.CurrentComponent = 3;
  EXPECT_EQ(Run(0), CalcHpOutcome::InputRefused);
  EXPECT_TRUE(steps.empty());
  EXPECT_TRUE(ResultCellWritten(*results, 1, row::TorqueRow));
  EXPECT_EQ(shell.CurrentComponent, 3);
}

// A ticked "Use a Cam File" without a name passes the check: the run stops
// as it prepares the cam, with its message naming the lobe, and the
// results window stands on the table erased at the run's start, as after
// any run that stops.
TEST_F(CalcHpTest, ATickedCamFileWithoutANamePassesTheCheckAndStopsTheRun) {
  FillNinePointRun();
  engine.SpecStore[slot::ExhaustUseCamFile] = "1";
  engine.SpecStore[slot::ExhaustCamFile] = "";
  EXPECT_EQ(Run(0, RealModels), CalcHpOutcome::Shown);
  EXPECT_EQ(shell.InputErrorFlag, 0);
  EXPECT_EQ(steps, (std::vector<std::string>{"open", "models", "host"}));
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_EQ(prompter.shown[0].text,
            "Problem with Cam File:\r\r    \r\rCheck your Cam File name or just Uncheck the 'Use "
            "a Cam File' option box.\r\r(Exhaust Profile in the Cam/Valve Train Menu)");
  EXPECT_EQ(results->Status.failure, RunFailure::UnusableCamOrFlowTable);
  EXPECT_FALSE(ResultCellWritten(*results, 1, row::TorqueRow));
  EXPECT_EQ(engine.SpecStore[slot::ExhaustUseCamFile], "1");
}

TEST_F(CalcHpTest, AFinishedRunIsShownOnFreshResults) {
  FillNinePointRun();
  EXPECT_EQ(Run(0), CalcHpOutcome::Shown);
  EXPECT_EQ(steps, (std::vector<std::string>{"open", "models", "host"}));
  // The last run's results were erased before the new run began.
  EXPECT_FALSE(ResultCellWritten(*results, 1, row::TorqueRow));
  EXPECT_EQ(shell.ResultsState, kResultsCurrent);
}

TEST_F(CalcHpTest, AnAbandonedRunClosesTheResultsWindowAndPublishesNothing) {
  FillNinePointRun();
  EXPECT_EQ(Run(2), CalcHpOutcome::Abandoned);
  EXPECT_EQ(steps, (std::vector<std::string>{"open", "models", "host", "close"}));
  EXPECT_EQ(results->RpmPointCount, 0);
  EXPECT_EQ(shell.ResultsState, kResultsNone);
}

// A program folder nothing can be written in: the run is shown, and one
// message says what of it could not be kept and why.
TEST_F(CalcHpTest, ARunInAReadOnlyFolderIsShownAndToldOnceWhatWasNotKept) {
  FillNinePointRun();
  // The run makes its cycle-data file anew.
  std::filesystem::remove(CycleDataPath(programFolder));
  std::filesystem::create_directories(home.path() / "HISTORY");
  testing::LockedFolderTree readOnly(home.path());
  if (!readOnly.locked()) GTEST_SKIP() << "this file system can not make a folder read-only";
  EXPECT_EQ(Run(0), CalcHpOutcome::Shown);
  EXPECT_EQ(shell.ResultsState, kResultsCurrent);
  EXPECT_GT(results->RpmPointCount, 0);
  EXPECT_EQ(view.ResultsShownFlag, 1);
  // The idle engine's arithmetic asks its own question; what was not kept
  // is one message.
  std::vector<std::string> unkept;
  for (const Message& m : prompter.shown)
    if (m.text.find("could not") != std::string::npos) unkept.push_back(m.text);
  ASSERT_EQ(unkept.size(), 1u);
  const std::string& told = unkept[0];
  for (const std::string& part :
       {HistoryEntryNotKept("the folder is read-only"), std::string("have no cycles of this run"),
        std::string("The results table is complete.")})
    EXPECT_NE(told.find(part), std::string::npos) << told;
  EXPECT_EQ(told.find("HISTORY"), std::string::npos) << told;
  EXPECT_TRUE(config.History.HistoryTitles[0].empty());
}

// The error log kept through a link to a disk that is away: the run's
// errors are asked as they come, and after the results one message names
// the log and says why. The link stays.
TEST_F(CalcHpTest, AnErrorLogLinkedToNoFileIsToldOnceAfterTheResults) {
  namespace fs = std::filesystem;
  FillNinePointRun();
  prefs.Prefs[kPrefWriteErrorLog] = 1;
  const fs::path log = CalcErrorLog::Path(programFolder);
  const fs::path away = home.path() / "disk away" / "Calc Error Log.txt";
  fs::create_symlink(away, log);
  prompter.answersQuestionsOnly = true;
  prompter.answers.assign(20, Answer::Yes);
  EXPECT_EQ(Run(0), CalcHpOutcome::Shown);
  EXPECT_EQ(view.ResultsShownFlag, 1);
  std::vector<std::string> told;
  for (const Message& m : prompter.shown)
    if (m.text.find("Calc Error Log.txt") != std::string::npos) told.push_back(m.text);
  ASSERT_EQ(told.size(), 1u);
  const std::string why = "Calc Error Log.txt is a link to " + away.string() +
                          ", where there is no file to write";
  EXPECT_NE(told[0].find("could not be written to " + log.string() + ": " + why),
            std::string::npos)
      << told[0];
  EXPECT_TRUE(view.UntoldUnkept.empty());
  EXPECT_EQ(fs::read_symlink(log), away);
}

// SAVEDDTA, HISTORY and every library folder kept on a disk that is away,
// through links whose targets are not there: the start goes on, the
// program folder is seeded but for them, the run is shown, and the History
// entry and a save each say the folder is not there. The links stay.
TEST_F(CalcHpTest, FoldersOnADiskThatIsAwayStopNeitherTheStartNorTheRun) {
  namespace fs = std::filesystem;
  const fs::path away = home.path().parent_path() / (home.path().filename().string() + "-away");
  std::vector<std::string> linked = {"SAVEDDTA", "HISTORY"};
  for (const char* kind : {"Total Engine", "Short Block", "Head", "Intake", "Exhaust",
                           "Cam Valve Train", "Roots SC", "Centrifugal SC", "Turbocharger"})
    linked.push_back(std::string("Users ") + kind + " Files");
  for (const std::string& folder : linked) {
    fs::remove_all(home.path() / folder);
    fs::create_directory_symlink(away / folder, home.path() / folder);
  }
  std::string why;
  EXPECT_TRUE(SeedProgramFolder(testing::ShippedDataDir(), home.path(), &why)) << why;
  EXPECT_TRUE(testing::StartOn(home.path()).empty());
  for (const std::string& folder : linked) {
    EXPECT_TRUE(fs::is_symlink(home.path() / folder)) << folder;
    EXPECT_FALSE(fs::exists(away / folder)) << folder;
  }

  FillNinePointRun();
  prompter.shown.clear();
  EXPECT_EQ(Run(0), CalcHpOutcome::Shown);
  EXPECT_GT(results->RpmPointCount, 0);
  std::string told;
  for (const Message& m : prompter.shown) told += m.text + "\n";
  EXPECT_NE(told.find(HistoryEntryNotKept("the folder does not exist")), std::string::npos)
      << told;

  prompter.shown.clear();
  EXPECT_FALSE(SaveTestResults(Context(), {TestPlace::Library, "D", "T1"}, "a test"));
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_NE(prompter.shown[0].text.find("the folder does not exist"), std::string::npos)
      << prompter.shown[0].text;
}

// The shipped V8 run where RPMs fail: far above where it makes power, or
// stopped at its first error, or with a carburettor of 60 cfm. The cure is
// tried as the user would follow it, in whole runs: a setting near an end
// of its range moved over the run's own RPMs, else a lower range; the notes
// tell one cure at most, as the run that showed it, and nothing of the
// engine at an RPM no run showed. The trials leave the run's specs,
// results, cycle-data file and count of runs as the run left them.
TEST_F(CalcHpTest, RpmsThatFailAreToldWithTheCureARunShowed) {
  const std::string noPower =
      " RPM: friction and pumping losses outweigh the cylinders' work there.";
  struct Case {
    const char* start;
    int points;
    const char* step;
    const char* carbCfm;
    bool noAtFirstError;  // else Yes to every question
    int reached;          // the RPM points the run leaves
    std::vector<std::string> said;  // parts of the notes, in order
  };
  const std::string shippedCarb = engine.SpecStore[slot::CarbCfmRating];
  const Case cases[] = {
      {"15000",
       20,
       "500",
       "",
       false,
       20,
       {"no brake power at 19 of the 20 RPMs shown, from 15500" + noPower,
        "At 1 of the 20 RPMs calculated, at 15000 RPM, the figures are missing or not physical",
        "At 15000 RPM the calculation could not hold the end gas's ignition delay",
        "  With Starting RPM 3000, Number of RPM Steps 20 and RPM Step Size 500 in Calculate "
        "Performance Conditions, a run showed power at "}},
      {"15000",
       20,
       "500",
       "",
       true,
       1,
       {"The calculation was stopped on the error answered No at its first RPM, 15000 RPM, before "
        "it had any results.  With Starting RPM 3000, Number of RPM Steps 20 and RPM Step "
        "Size 500 in Calculate Performance Conditions, a run showed power at "}},
      {"12000",
       16,
       "500",
       "",
       false,
       16,
       {"no brake power at 16 of the 16 RPMs shown, from 12000" + noPower +
        "  With Starting RPM 3000, Number of RPM Steps 16 and RPM Step Size 500 in Calculate "
        "Performance Conditions, a run showed power at "}},
      // The carburettor moved a quarter in is still small for the engine:
      // the check would warn about it again, worded otherwise than the
      // user let it pass at 60 cfm, so the cure lies further in, at the
      // middle of its range, where the rerun asks nothing. At 60 cfm the
      // table's figures are no engine's (a vacuum of 58.6 "Hg beside 364
      // CFM).
      {"4000",
       2,
       "1000",
       "60",
       false,
       2,
       {"At 2 of the 2 RPMs calculated, from 4000 RPM, the figures are missing or not physical",
        "  With 'Total CFM Rating' (Intake System Specs) at 707, a rerun showed power at both "
        "RPMs: set it to 707 and calculate again."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.start) + (c.noAtFirstError ? ", No" : "") + " " + c.carbCfm);
    engine.SpecStore[slot::StartRpm] = c.start;
    engine.SpecStore[slot::RpmStepCount] = std::to_string(c.points);
    engine.SpecStore[slot::RpmStep] = c.step;
    engine.SpecStore[slot::CarbCfmRating] = *c.carbCfm ? c.carbCfm : shippedCarb;
    prompter.shown.clear();
    // A user going on past the check's warning of a small carburettor and
    // past the run's errors, or answering No to the first.
    prompter.answers.assign(100, Answer::Yes);
    if (c.noAtFirstError) prompter.answers.front() = Answer::No;
    const int runs = shell.CalcCount;
    ASSERT_EQ(Run(0, RealModels), CalcHpOutcome::Shown);
    ASSERT_EQ(results->RpmPointCount, c.reached);
    EXPECT_TRUE(results->Cures.made);
    const std::string& notes = view.Notes.NotesText;
    std::size_t at = 0;
    for (const std::string& part : c.said) {
      at = notes.find(part, at);
      ASSERT_NE(at, std::string::npos) << part << "\n in: " << notes;
    }
    // One cure, and nothing of the engine in general.
    EXPECT_LE(notes.find("calculate again."), notes.rfind("calculate again.")) << notes;
    EXPECT_EQ(notes.find("calculate again."), notes.rfind("calculate again.")) << notes;
    for (const char* never :
         {"can not run", "It makes", "either", "1 of the 1 RPMs", "Answer Yes to"})
      EXPECT_EQ(notes.find(never), std::string::npos) << never << " in " << notes;

    EXPECT_EQ(engine.SpecStore[slot::StartRpm], c.start);
    EXPECT_EQ(engine.SpecStore[slot::CarbCfmRating], *c.carbCfm ? c.carbCfm : shippedCarb);
    EXPECT_EQ(shell.CalcCount, runs + 1);
    EXPECT_EQ(shell.StopRequest, 0);
    CycleDataFile cycles;
    ASSERT_TRUE(cycles.OpenForReading(CycleDataPath(programFolder)));
    CycleRecord rpms{};
    ASSERT_TRUE(cycles.Read(1, rpms));
    EXPECT_EQ(rpms[0], std::stof(c.start));
    if (!c.noAtFirstError) {
      EXPECT_EQ(cycles.RecordCount(), 1 + 180 * c.points);
    }
  }
}

// The user stops the cure trials as the first one is shown: the run's
// results stay, the notes say the trials were stopped and tell no cure (and,
// nothing changed since the engine was opened, send the user to no spec),
// and no stop is left for the next run.
TEST_F(CalcHpTest, AStopDuringTheCureTrialsKeepsTheRunsResults) {
  engine.SpecStore[slot::StartRpm] = "12000";
  engine.SpecStore[slot::RpmStepCount] = "16";
  engine.SpecStore[slot::RpmStep] = "500";
  prompter.answers.assign(100, Answer::Yes);
  stopAtTrials = true;
  ASSERT_EQ(Run(0, RealModels), CalcHpOutcome::Shown);
  EXPECT_EQ(steps, (std::vector<std::string>{"open", "models", "host",
                                             "trial 3000 to 10500 RPM", "models",
                                             "trials ended"}));
  EXPECT_EQ(results->RpmPointCount, 16);
  EXPECT_TRUE(ResultCellWritten(*results, 16, row::TorqueRow));
  EXPECT_TRUE(results->Cures.stopped);
  EXPECT_FALSE(results->Cures.range.Run());
  EXPECT_EQ(shell.StopRequest, 0);
  EXPECT_EQ(shell.RunInProgress, 0);
  EXPECT_EQ(shell.ResultsState, kResultsCurrent);
  const std::string& notes = view.Notes.NotesText;
  EXPECT_NE(notes.find("The runs trying a cure were stopped before they ended."), std::string::npos)
      << notes;
  EXPECT_EQ(notes.find("Check the specs"), std::string::npos) << notes;
  EXPECT_EQ(notes.find("Run with"), std::string::npos) << notes;
}

TEST_F(CalcHpTest, ACalculationUnderWayIsNotStartedOverOrErased) {
  FillNinePointRun();
  shell.RunInProgress = 1;
  EXPECT_EQ(Run(0), CalcHpOutcome::Running);
  EXPECT_TRUE(steps.empty());
  EXPECT_TRUE(ResultCellWritten(*results, 1, row::TorqueRow));
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_EQ(prompter.shown[0].title, "Calculation Running");
}

}  // namespace
}  // namespace vm
