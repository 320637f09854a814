// Taking a shown saved test's engine as the current engine.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/number_forms.h"
#include "results/results_display.h"
#include "results/test_results_file.h"
#include "support/shown_results_fixture.h"

namespace vm::testing {
namespace {
namespace fs = std::filesystem;

// Drives OfferSpecsOfShownTest through its answers while a saved test is on show. Every test
// starts with T1 saved at a bore of 4.125 and loaded for display, while the engine in front has
// 3.5, so the bore tells whose specs are current afterwards. Answers are scripted in the prompter
// before the call, and its list of shown messages is checked after it.
class RetrieveSpecsTest : public ShownResultsTest {
 protected:
  void SetUp() override {
    fs::create_directories(home.path() / "SAVEDDTA/DYNO1");
    FillNinePointRun();
    ShowCalcResults(Context());
    // The bore must differ between the save and the offer; with equal bores a retrieved engine
    // would look like a kept one.
    engine.SpecStore[slot::Bore] = "4.125";
    ASSERT_TRUE(SaveTestResults(Context(), {TestPlace::Library, "DYNO1", "T1"}, "bigger bore"));
    engine.SpecStore[slot::Bore] = "3.5";
    // Hooked up before the load, so the single refresh expected later covers both the load and the
    // offer.
    hooks.UpdateComponentLabels = [this] { ++labelRefreshes; };
    ASSERT_TRUE(LoadTestFile(Context(), {TestPlace::Library, "DYNO1", "T1"}, "DAT"));
    // Drops anything shown while saving and loading, so index 0 is the offer's first question.
    prompter.shown.clear();
  }
  int labelRefreshes = 0;
};

TEST_F(RetrieveSpecsTest, YesThenNoLoadsTheTestsEngine) {
  // Yes takes the test's specs; No declines to save the current engine, so 3.5 is replaced at
  // once.
  prompter.answers = {Answer::Yes, Answer::No};
  OfferSpecsOfShownTest(Context());
  ASSERT_EQ(prompter.shown.size(), 2u);
  EXPECT_EQ(prompter.shown[0].title, "Retrieve Engine Specs for These Test Results?");
  EXPECT_EQ(prompter.shown[0].defaultButton, 2);
  EXPECT_NE(prompter.shown[0].text.find("( Saved Data [DYNO1\\T1] ) retrieved also.\r\r"),
            std::string::npos);
  EXPECT_EQ(prompter.shown[1].title, "Save Current Engine Specs");
  EXPECT_EQ(engine.SpecStore[slot::Bore], "4.125");
  EXPECT_EQ(engine.ComponentFileNames[0], "T1.SPC");
  EXPECT_EQ(shell.ResultsState, kResultsCurrent);
  EXPECT_EQ(labelRefreshes, 1);
  EXPECT_EQ(view.AskRetrieveSpecsFlag, 0);

  // Asked once only.
  OfferSpecsOfShownTest(Context());
  EXPECT_EQ(prompter.shown.size(), 2u);
}

// Shown as "Past Tests" shows a loaded test: the window is laid out and
// refreshed with the test's values before the question about them comes,
// and the layout alone asks nothing.
TEST_F(RetrieveSpecsTest, TheOfferComesOnceTheTestIsOnTheWindow) {
  LayoutResultsGrid(Context());
  EXPECT_TRUE(prompter.shown.empty());
  std::vector<std::string> refreshed;
  // Records only while nothing has been asked, so an entry proves that a refresh came before the
  // question.
  hooks.Refresh = [&] {
    if (prompter.shown.empty()) refreshed.push_back(grid.Text(0, 1));
  };
  prompter.answers = {Answer::No};
  ShowCalcResults(Context());
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_EQ(prompter.shown[0].title, "Retrieve Engine Specs for These Test Results?");
  ASSERT_FALSE(refreshed.empty());
  // Only the last refresh before the question has to hold the test's first RPM.
  EXPECT_EQ(LeadingNumber(refreshed.back()), 2500);
}

TEST_F(RetrieveSpecsTest, NoKeepsTheSpecs) {
  prefs.Prefs[kPrefAskSaveLatestResults] = 2;
  prompter.answers = {Answer::No};
  OfferSpecsOfShownTest(Context());
  EXPECT_EQ(prompter.shown.size(), 1u);
  EXPECT_EQ(engine.SpecStore[slot::Bore], "3.5");
  EXPECT_FALSE(view.BackSaveVisible);  // a saved test is shown
}

TEST_F(RetrieveSpecsTest, SavingFirstHandsTheTestsSpecsToTheSaveDialog) {
  int dialogs = 0;
  // The hook only counts and saves nothing, so the engine in front must still be there afterwards.
  fileHooks.ShowSaveFileDialog = [&] { ++dialogs; };
  prompter.answers = {Answer::Yes, Answer::Yes};
  OfferSpecsOfShownTest(Context());
  EXPECT_EQ(dialogs, 1);
  EXPECT_EQ(shell.SaveMode, -1);
  EXPECT_EQ(shell.ChosenPath, "T1.SPC");
  EXPECT_EQ(shell.LibraryFolder, "SAVEDDTA\\DYNO1");
  // The dialog opens them once the current engine is saved.
  EXPECT_EQ(engine.SpecStore[slot::Bore], "3.5");
}

TEST_F(RetrieveSpecsTest, WithoutASaveDialogTheCurrentSpecsStay) {
  // The same answers as with a dialog, but no hook is set here: a third message follows the two
  // questions.
  prompter.answers = {Answer::Yes, Answer::Yes};
  OfferSpecsOfShownTest(Context());
  ASSERT_EQ(prompter.shown.size(), 3u);
  EXPECT_EQ(prompter.shown[2].icon, Icon::Exclamation);
  EXPECT_EQ(engine.SpecStore[slot::Bore], "3.5");
}

TEST_F(RetrieveSpecsTest, RefusedSpecsLeaveNoResultsShown) {
  // Overwritten after SetUp has loaded the test, so only the retrieval meets the unreadable specs.
  home.Write("SAVEDDTA/DYNO1/T1.SPC", "not an engine file\r\n");
  prompter.answers = {Answer::Yes, Answer::No};
  OfferSpecsOfShownTest(Context());
  EXPECT_EQ(engine.SpecStore[slot::Bore], "3.5");
  EXPECT_EQ(shell.TestTitle, "");
  EXPECT_EQ(shell.ResultsState, kResultsNone);
}

TEST_F(RetrieveSpecsTest, HistoryTestsComeFromTheHistoryFolder) {
  fs::create_directories(home.path() / "HISTORY");
  // Copies of T1 under a History name, so a bore of 4.125 again proves the retrieval.
  fs::copy_file(home.path() / "SAVEDDTA/DYNO1/T1.SPC", home.path() / "HISTORY/07.SPC");
  fs::copy_file(home.path() / "SAVEDDTA/DYNO1/T1.DAT", home.path() / "HISTORY/07.DAT");
  config.History.HistoryGraphTitles[2] = "2:05 pm 350 SB V8";
  // Picks the title set at index 2, which the load then puts between the brackets of TestTitle.
  shell.HistoryRowIndex = 2;
  ASSERT_TRUE(LoadTestFile(Context(), {TestPlace::History, "", "07"}, "DAT"));
  EXPECT_EQ(shell.TestTitle, "Saved Data [2:05 pm 350 SB V8]");
  EXPECT_EQ(shell.ResultsState, kResultsHistoryTest);
  EXPECT_EQ(view.HistoryRetrievedFlag, 1);
  prompter.answers = {Answer::Yes, Answer::No};
  OfferSpecsOfShownTest(Context());
  EXPECT_EQ(shell.LibraryFolder, "HISTORY");
  EXPECT_EQ(engine.SpecStore[slot::Bore], "4.125");
}

}  // namespace
}  // namespace vm::testing
