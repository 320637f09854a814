// Back from the results window, and the test "Last" it may keep.
#include <filesystem>

#include "results/results_display.h"
#include "results/results_window_actions.h"
#include "support/shown_results_fixture.h"

namespace vm::testing {
namespace {
namespace fs = std::filesystem;

// Closes a results window that already shows a run, then checks what Back leaves on disk, in the
// grid, in the history and in the shell flags. SetUp builds and shows the run, so a test only has
// to set the save preference, script the prompter's answers and call CloseResults. The outcome
// depends on that preference, on whether the results are still new, and on whether they come from
// a saved test. The last tests cover the checks that refuse to save, send or analyze results once
// the specs may have changed.
class ResultsBackTest : public ShownResultsTest {
 protected:
  void SetUp() override {
    FillNinePointRun();
    // A known number in the newest slot lets the tests tell a kept entry, still "03", from a
    // dropped one, which is blanked.
    config.History.HistoryFileNumbers[0] = "03";
    ShowCalcResults(Context());
  }
  // True only when all three files exist, so a false result does not prove that nothing was
  // written. Tests that need that look for Last.DAT by itself.
  bool LastSaved() const {
    return fs::exists(home.path() / "SAVEDDTA/Last.DAT") &&
           fs::exists(home.path() / "SAVEDDTA/Last.SPC") &&
           fs::exists(home.path() / "SAVEDDTA/Last.PLT");
  }
  // Dropping the results empties the window and also blanks the newest history number, so both are
  // checked together.
  void ExpectClearedAndDropped() {
    EXPECT_EQ(grid.Text(1, 1), "");
    EXPECT_EQ(view.SpecialCalcText, "");
    EXPECT_EQ(config.History.HistoryFileNumbers[0], "");
  }
};

TEST_F(ResultsBackTest, NeverAskingKeepsTheResultsAsLast) {
  // The preference picks the path: 0 saves without asking, 1 asks first, and 2 saves only if
  // BackSaveRequested was set.
  prefs.Prefs[kPrefAskSaveLatestResults] = 0;
  EXPECT_EQ(CloseResults(Context()), BackOutcome::Close);
  EXPECT_TRUE(prompter.shown.empty());
  EXPECT_TRUE(LastSaved());
  // The line breaks on both sides make this match a whole line of the file, not part of a longer
  // one.
  EXPECT_NE(home.Read("SAVEDDTA/Last.DAT").find("\r\nLast Calculated test results\r\n"),
            std::string::npos);
  // After a successful save the results are stale and no longer new. Stale is what makes a later
  // save or send refuse.
  EXPECT_EQ(shell.StaleResultsFlag, 1);
  EXPECT_EQ(shell.NewResultsFlag, 0);
  EXPECT_EQ(shell.CurrentComponent, kTotalEngine);
  EXPECT_EQ(config.History.HistoryFileNumbers[0], "03");
}

TEST_F(ResultsBackTest, AskingCancelStaysYesSavesNoClears) {
  prefs.Prefs[kPrefAskSaveLatestResults] = 1;
  prompter.answers = {Answer::Cancel};
  EXPECT_EQ(CloseResults(Context()), BackOutcome::StayOpen);
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_EQ(prompter.shown[0].title, "Save These Last Results ?");
  EXPECT_EQ(prompter.shown[0].buttons, Buttons::YesNoCancel);
  // Cancel leaves both flags as they were, which is why the next Back asks the same question
  // again.
  EXPECT_EQ(shell.NewResultsFlag, 1);
  EXPECT_EQ(shell.StaleResultsFlag, 0);
  EXPECT_FALSE(LastSaved());

  // Asked again, Yes keeps them.
  prompter.answers = {Answer::Yes};
  EXPECT_EQ(CloseResults(Context()), BackOutcome::Close);
  // The prompter's list keeps growing across calls, so two entries mean one prompt for each Back.
  EXPECT_EQ(prompter.shown.size(), 2u);
  EXPECT_TRUE(LastSaved());
}

TEST_F(ResultsBackTest, AnsweringNoClearsTheWindowAndWritesNothing) {
  prefs.Prefs[kPrefAskSaveLatestResults] = 1;
  prompter.answers = {Answer::No};
  EXPECT_EQ(CloseResults(Context()), BackOutcome::Close);
  EXPECT_FALSE(fs::exists(home.path() / "SAVEDDTA/Last.DAT"));
  ExpectClearedAndDropped();
}

TEST_F(ResultsBackTest, InMenuBackKeepsNothingBackSaveKeeps) {
  prefs.Prefs[kPrefAskSaveLatestResults] = 2;
  // SetUp showed the results before the preference became 2, so they are shown again before the
  // Back-and-save choice is checked.
  ShowCalcResults(Context());
  EXPECT_TRUE(view.BackSaveVisible);
  EXPECT_EQ(CloseResults(Context()), BackOutcome::Close);
  EXPECT_TRUE(prompter.shown.empty());
  EXPECT_FALSE(fs::exists(home.path() / "SAVEDDTA/Last.DAT"));
  ExpectClearedAndDropped();

  // The first Back emptied the window and dropped the results, so the second half needs a new run.
  FillNinePointRun();
  ShowCalcResults(Context());
  view.BackSaveRequested = 1;
  EXPECT_EQ(CloseResults(Context()), BackOutcome::Close);
  EXPECT_TRUE(LastSaved());
}

TEST_F(ResultsBackTest, ChainResultsAreKeptWithoutCycleData) {
  FillChainRun(2, 3);
  ShowCalcResults(Context());
  prefs.Prefs[kPrefAskSaveLatestResults] = 0;
  EXPECT_EQ(CloseResults(Context()), BackOutcome::Close);
  EXPECT_TRUE(fs::exists(home.path() / "SAVEDDTA/Last.CHN"));
  EXPECT_TRUE(fs::exists(home.path() / "SAVEDDTA/Last.SPC"));
  // A chain run writes no Last.PLT, so LastSaved would be false here even though the save worked.
  EXPECT_FALSE(fs::exists(home.path() / "SAVEDDTA/Last.PLT"));
}

TEST_F(ResultsBackTest, ASavedTestShownIsLeftWithoutSaving) {
  // For a saved test, Back only clears the title. The grid keeps its text and the stale flag stays
  // 0.
  shell.ResultsState = kResultsSavedTest;
  shell.TestTitle = "Saved Data [DYNO1\\T1]";
  EXPECT_EQ(CloseResults(Context()), BackOutcome::Close);
  EXPECT_EQ(shell.TestTitle, "");
  EXPECT_FALSE(fs::exists(home.path() / "SAVEDDTA/Last.DAT"));
  EXPECT_EQ(shell.StaleResultsFlag, 0);
  EXPECT_EQ(grid.Text(1, 1), "355.0   ");
}

// Results already dealt with, shown again through "Past Tests": going Back
// again must not take the newest history entry's test from it, or the next
// run would write over that entry.
TEST_F(ResultsBackTest, BackAgainLeavesTheHistoryEntryItsTest) {
  prefs.Prefs[kPrefAskSaveLatestResults] = 2;
  // With the new flag already 0 the grid is still cleared, but slot 0 keeps "03". With new results
  // the same preference blanks it.
  shell.NewResultsFlag = 0;
  EXPECT_EQ(CloseResults(Context()), BackOutcome::Close);
  EXPECT_EQ(config.History.HistoryFileNumbers[0], "03");
  EXPECT_EQ(grid.Text(1, 1), "");
}

// A library that can not be written would refuse Last on every Back: the
// failure is told once and the user is back at the specs, the results kept.
TEST_F(ResultsBackTest, FailedLastSaveIsToldAndBackStillGoesBack) {
  prefs.Prefs[kPrefAskSaveLatestResults] = 0;
  // A plain file under the folder's name makes every write below SAVEDDTA fail.
  fs::remove_all(home.path() / "SAVEDDTA");
  home.Write("SAVEDDTA", "a file where the library should be");
  EXPECT_EQ(CloseResults(Context()), BackOutcome::Close);
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_TRUE(prompter.shown[0].text.starts_with("The test results could not be saved as:"));
  EXPECT_EQ(shell.CurrentComponent, kTotalEngine);
  // Unlike a successful save, a failed one sets the stale flag while the new flag stays 1.
  EXPECT_EQ(shell.StaleResultsFlag, 1);
  // Still in memory, still new: shown again, a later Back tries once more.
  EXPECT_EQ(shell.NewResultsFlag, 1);
  EXPECT_EQ(grid.Text(1, 1), "355.0   ");
  EXPECT_EQ(config.History.HistoryFileNumbers[0], "03");
}

TEST_F(ResultsBackTest, RefusalsNeedTheCurrentEnginesOwnResults) {
  EXPECT_TRUE(CurrentEngineResults(shell));
  // Each condition is switched on alone and put back before the next, so every false has a single
  // cause: stale results, a chain run or a saved test.
  shell.StaleResultsFlag = 1;
  EXPECT_FALSE(CurrentEngineResults(shell));
  shell.StaleResultsFlag = 0;
  shell.ChainFlag = 3;
  EXPECT_FALSE(CurrentEngineResults(shell));
  shell.ChainFlag = 0;
  shell.ResultsState = kResultsSavedTest;
  EXPECT_FALSE(CurrentEngineResults(shell));
  EXPECT_EQ(AnalyzeRefusal(),
            "An Analysis Report is not possible if:\r\r - No data has been calculated (no data is "
            "displayed)\r - The test results are for a Saved Test File and the\r   engine specs "
            "were not also retrieved\r - Test results are for a Chain Calculation.\r - You "
            "returned to the Main Menu after test results\r    were calculated, possibly "
            "changing engine specs.");
  // Only the ending is compared. Its last line is indented by three spaces, where the analysis
  // text above uses four.
  EXPECT_TRUE(
      SeeEngineRefusal().ends_with("results\r   were calculated, possibly changing "
                                   "engine specs."));
  // Notes left at their defaults give the fallback sentence instead of an empty message.
  ResultNotes none;
  EXPECT_EQ(NotesMessage(none).text, "No Notes of interest for this Engine Combo.");
  EXPECT_EQ(NotesMessage(none).title, "Notes on Calculations");
}

TEST_F(ResultsBackTest, ResultsFromBeforeTheSpecsWereLeftCanNotBeSaved) {
  // True means the save may go ahead, and nothing is prompted. On refusal the function itself
  // shows the reason and returns false.
  EXPECT_TRUE(StartSaveCurrentResults(shell));
  EXPECT_TRUE(prompter.shown.empty());
  shell.StaleResultsFlag = 1;
  EXPECT_FALSE(StartSaveCurrentResults(shell));
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_EQ(prompter.shown[0].text,
            "Saving of these test results is not possible because the Engine Specs may have been "
            "changed since these results were calculated.\r\rOnce results have been calculated, "
            "they must be saved before you return back to the Main Screen.");
}

TEST_F(ResultsBackTest, ResultsFromBeforeTheSpecsWereLeftCanNotBeSent) {
  EXPECT_TRUE(StartSendToVehicleProgram(shell));
  EXPECT_TRUE(prompter.shown.empty());
  // The stale flag alone turns the answer around, as it does for saving, but the message has its
  // own wording.
  shell.StaleResultsFlag = 1;
  EXPECT_FALSE(StartSendToVehicleProgram(shell));
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_EQ(prompter.shown[0].text,
            "Sending these test results is not possible because the Engine Specs may have been "
            "changed since these results were calculated.\r\rOnce results have been calculated, "
            "they must be Sent before you return back to the Main Screen.");
}

}  // namespace
}  // namespace vm::testing
