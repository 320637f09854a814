#include "app/calc_hp.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/text_file.h"
#include "results/history_log.h"
#include "sim/run/record/cycle_data_file.h"
#include "sim/table/result_rows.h"
#include "sim/table/results_table.h"
#include "support/locked_folder.h"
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

// A host without windows whose user asks for `stopRequest` at every poll.
class AskingHost : public SilentRunHost {
 public:
  explicit AskingHost(int stopRequest) : stopRequest_(stopRequest) {}
  int StopRequest() const override { return stopRequest_; }

 private:
  int stopRequest_;
};

class CalcHpTest : public testing::ShownResultsTest {
 protected:
  // The input check reads the limits of the specs from the help files.
  CalcHpTest() {
    for (const auto& file : std::filesystem::directory_iterator(testing::ShippedDataDir() / "HELP"))
      home.Write("HELP/" + file.path().filename().string(), *ReadFileBytes(file.path()));
  }

  // Runs the use case, the user asking for `stopRequest` during the run;
  // the windows' steps are logged in order.
  CalcHpOutcome Run(int stopRequest) {
    CalcHpWindows windows;
    windows.showNotice = [this](int code, const std::function<void()>&) {
      steps.push_back("notice " + std::to_string(code));
    };
    windows.openResults = [this] { steps.push_back("open"); };
    windows.closeResults = [this] { steps.push_back("close"); };
    windows.makeHost = [this, stopRequest] {
      steps.push_back("host");
      return std::make_unique<AskingHost>(stopRequest);
    };
    const CycleModelsMaker idle = [this] {
      steps.push_back("models");
      return std::make_unique<IdleModels>();
    };
    return RunCalcHp(Context(), idle, windows);
  }

  std::vector<std::string> steps;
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

// A ticked "Use a Cam File" without a name is told before the results
// window is prepared: the last results stay, and no empty table stands as
// if a run had ended.
TEST_F(CalcHpTest, ATickedCamFileWithoutANameIsToldBeforeTheResultsWindowOpens) {
  FillNinePointRun();
  engine.SpecStore[slot::ExhaustUseCamFile] = "1";
  engine.SpecStore[slot::ExhaustCamFile] = "";
  EXPECT_EQ(Run(0), CalcHpOutcome::InputRefused);
  EXPECT_TRUE(steps.empty());
  EXPECT_TRUE(ResultCellWritten(*results, 1, row::TorqueRow));
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_EQ(prompter.shown[0].text.rfind("Problem with Cam File:", 0), 0u);
  EXPECT_NE(prompter.shown[0].text.find("(Exhaust Profile in the Cam/Valve Train Menu)"),
            std::string::npos)
      << prompter.shown[0].text;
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
  std::filesystem::remove(CycleDataPath());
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
