// The history window's grid and clicks: the texts of each entry with its
// increments, the marks and their limits, the title, graph title and
// cycle-RPM edits, clearing the log, the column widths and retrieval.
#include "results/history_grid.h"

#include <gtest/gtest.h>

#include "results/history_log.h"
#include "results/results_display.h"
#include "support/shown_results_fixture.h"
#include "support/temp_folder.h"

namespace vm::testing {
namespace {

// Works on a bare log in memory. Grid row r shows entry r - 1, because row 0 holds the headings,
// so a click on row 45 reaches index 44 of the log's arrays.
class HistoryGridTest : public ::testing::Test {
 protected:
  // Entry i titled "run i" with file number i, a peak torque of 300 - i
  // and a graph title made of a time, as runs leave them.
  void FillLog(int entries) {
    for (int i = 0; i < entries; ++i) {
      const std::size_t e = static_cast<std::size_t>(i);
      h.HistoryTitles[e] = "run " + std::to_string(i);
      // File numbers have two digits, so entry 1 is "01", the name WriteTest gives its file.
      h.HistoryFileNumbers[e] = (i < 10 ? "0" : "") + std::to_string(i);
      // Torque falls by one with each older entry, so neighbouring rows differ by exactly 1 unless
      // a test sets other values.
      h.HistoryPeakTorques[e] = std::to_string(300 - i);
      h.HistoryPeakTorqueRpms[e] = " 4500";
      h.HistoryAvgTorques[e] = "250";
      h.HistoryPeakPowers[e] = "400";
      h.HistoryPeakPowerRpms[e] = " 6000";
      h.HistoryAvgPowers[e] = "300";
      h.HistoryGraphTitles[e] = "2:05 pm Untitled";
      h.HistoryCycleRpms[e] = "4500";
    }
  }
  HistoryClick Click(int row, int column, bool pick = false, int count = 25) {
    return ClickHistoryCell(h, count, pick, row, column, home.path());
  }
  // Writes the head of a test results file for entry number `number`.
  void WriteTest(const std::string& number, int points, int first, int second) {
    // The third line is the number of points, the next two the first and second RPM. The remaining
    // RPMs follow from the step between those two: 5, 2000 and 2500 stand for 2000 to 4000 by 500.
    home.Write("HISTORY/" + number + ".DAT",
               "VMPRO-QRV-DAT*3.30\r\n40\r\n" + std::to_string(points) + "\r\n" +
                   std::to_string(first) + "\r\n" + std::to_string(second) + "\r\nHistory Log\r\n");
  }

  // What was shown apart from the input boxes.
  std::vector<Message> Messages() const {
    std::vector<Message> messages;
    // Input boxes are recorded in the same list with OK and Cancel buttons. Leaving those out lets
    // a test count the messages alone, in the order shown.
    for (const Message& m : prompter.shown)
      if (m.buttons != Buttons::OKCancel) messages.push_back(m);
    return messages;
  }

  TempFolder home;
  ScriptedPrompter prompter;
  // Must stay below prompter: members are built in order of declaration and destroyed in reverse,
  // so the scripted prompter outlives the scope that uses it.
  ScopedPrompter scoped{prompter};
  HistoryIndex h;
};

TEST_F(HistoryGridTest, OneRunInALogOf25FillsRowOneOnly) {
  FillLog(1);
  const HistoryGridTexts grid = FillHistoryGrid(h, 25);
  // One row of headings, 25 of entries and one more that stays empty.
  ASSERT_EQ(grid.Rows(), 27);
  EXPECT_EQ(grid.Cell(0, 0), "Test Title");
  EXPECT_EQ(grid.Cell(0, 4), "");
  EXPECT_EQ(grid.Cell(0, 16), "CycRPM");
  EXPECT_EQ(grid.Cell(1, 0), "run 0");
  // The two spaces are " at " followed by the RPM text's own leading space.
  EXPECT_EQ(grid.Cell(1, 5), "300 at  4500");
  EXPECT_EQ(grid.Cell(1, 11), "400 at  6000");
  EXPECT_EQ(grid.Cell(1, 16), "4500");
  // These are the increment columns, empty here because no older run exists to compare with.
  for (int c : {6, 9, 12, 15}) EXPECT_EQ(grid.Cell(1, c), "") << c;
  for (int r = 2; r <= 26; ++r) {
    for (int c = 0; c < kHistoryColumns; ++c) EXPECT_EQ(grid.Cell(r, c), "") << r << "," << c;
  }
}

TEST_F(HistoryGridTest, IncrementsAreTheGainOverTheRunBefore) {
  FillLog(3);
  h.HistoryPeakTorques[0] = "250";
  h.HistoryPeakTorques[1] = "245";
  h.HistoryGraphFlags[1] = 1;
  h.HistoryKeepFlags[2] = 1;
  const HistoryGridTexts grid = FillHistoryGrid(h, 25);
  // Row 1 less row 2: peak torque 250 - 245 gives 5, and the equal average torques give "0", not
  // an empty cell.
  EXPECT_EQ(grid.Cell(1, 6), "5");
  EXPECT_EQ(grid.Cell(1, 9), "0");
  EXPECT_EQ(grid.Cell(2, 1), "Yes");
  EXPECT_EQ(grid.Cell(3, 3), "Yes");
  // The oldest run has none before it.
  EXPECT_EQ(grid.Cell(3, 6), "");
}

TEST_F(HistoryGridTest, TheLastEntryOfTheLogShowsNoIncrements) {
  // One entry more than the log's 25. Row 24 still compares 277 with 276, but row 25 shows no
  // increment although entry 25 holds an older run, and that entry itself is not shown.
  FillLog(26);
  const HistoryGridTexts grid = FillHistoryGrid(h, 25);
  EXPECT_EQ(grid.Cell(24, 6), "1");
  EXPECT_EQ(grid.Cell(25, 0), "run 24");
  EXPECT_EQ(grid.Cell(25, 6), "");
  EXPECT_EQ(grid.Cell(26, 0), "");
}

TEST_F(HistoryGridTest, SaveMarksStopAtTheLimitWithItsNumber) {
  FillLog(50);
  // Entries 0 to 39 use up all 40 marks, so the click on row 45 (entry 44) would make the 41st.
  for (int i = 0; i < 40; ++i) h.HistoryKeepFlags[static_cast<std::size_t>(i)] = 1;
  EXPECT_EQ(Click(45, kHistorySaveMarkColumn, false, 50), HistoryClick::Nothing);
  EXPECT_EQ(h.HistoryKeepFlags[44], 0);
  ASSERT_EQ(prompter.shown.size(), 1u);
  // rfind with position 0 matches only at the start of the text, so this checks how the message
  // begins.
  EXPECT_EQ(
      prompter.shown[0].text.rfind("Only up to  40 tests can be selected to be saved.\r\r", 0), 0u);
  EXPECT_NE(prompter.shown[0].text.find("select it for saving.\r\r"), std::string::npos);

  // A mark taken off makes room again; a marked cell is cleared.
  EXPECT_EQ(Click(1, kHistorySaveMarkColumn, false, 50), HistoryClick::Changed);
  EXPECT_EQ(h.HistoryKeepFlags[0], 0);
  // The same click that was refused above now succeeds, since 39 marks are left after row 1 lost
  // its own.
  EXPECT_EQ(Click(45, kHistorySaveMarkColumn, false, 50), HistoryClick::Changed);
  EXPECT_EQ(h.HistoryKeepFlags[44], 1);
}

TEST_F(HistoryGridTest, GraphMarksStopAtFiveBesidesTheCurrentTest) {
  FillLog(25);
  // Four marked others, the last entry row among them.
  for (int e : {2, 3, 4, 24}) h.HistoryGraphFlags[static_cast<std::size_t>(e)] = 1;
  // Entry 5 becomes the fifth mark and is accepted without a message. The next click, on entry 6,
  // meets the limit. Entry 0 is unmarked throughout and takes none of the five places.
  EXPECT_EQ(Click(6, kHistoryGraphMarkColumn), HistoryClick::Changed);
  EXPECT_EQ(h.HistoryGraphFlags[5], 1);
  EXPECT_TRUE(prompter.shown.empty());

  EXPECT_EQ(Click(7, kHistoryGraphMarkColumn), HistoryClick::Nothing);
  EXPECT_EQ(h.HistoryGraphFlags[6], 0);
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_EQ(
      prompter.shown[0].text.rfind("Only up to 5 tests can be selected to be graphed.\r\r", 0), 0u);
}

TEST_F(HistoryGridTest, TheTopRowIsAlwaysGraphedButMarksAllTheSame) {
  FillLog(2);
  // The message only informs: the mark is set all the same, and a second click takes it off again.
  EXPECT_EQ(Click(1, kHistoryGraphMarkColumn), HistoryClick::Changed);
  EXPECT_EQ(h.HistoryGraphFlags[0], 1);
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_NE(prompter.shown[0].text.find("is always graphed"), std::string::npos);
  Click(1, kHistoryGraphMarkColumn);
  EXPECT_EQ(h.HistoryGraphFlags[0], 0);
}

TEST_F(HistoryGridTest, AnEmptyRowTakesNoMark) {
  FillLog(2);
  // Only entries 0 and 1 are filled, so row 5 lies inside the log's 25 rows but has no run behind
  // it.
  Click(5, kHistorySaveMarkColumn);
  EXPECT_EQ(h.HistoryKeepFlags[4], 0);
  EXPECT_EQ(Click(5, kHistoryTitleColumn), HistoryClick::Nothing);
  EXPECT_TRUE(prompter.inputPrompts.empty());
  // The value columns have no definitions: nothing happens.
  for (int c = 4; c <= 15; ++c) EXPECT_EQ(Click(1, c), HistoryClick::Nothing) << c;
  EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(HistoryGridTest, ClearKeepsTheCurrentTestAndTheSavedOnesInOrder) {
  FillLog(25);
  h.HistoryKeepFlags[3] = 1;
  h.HistoryKeepFlags[7] = 1;

  prompter.answers = {Answer::No};
  // A No must leave the log untouched, so the Yes below still starts from all 25 entries.
  EXPECT_FALSE(ClearHistory(h, 25));
  EXPECT_EQ(h.HistoryTitles[1], "run 1");

  prompter.answers = {Answer::Yes};
  EXPECT_TRUE(ClearHistory(h, 25));
  EXPECT_EQ(h.HistoryTitles[0], "run 0");
  // Entry 0 stays first without a mark. The marked entries 3 and 7 close up behind it, each with
  // its file number and mark, so a title never parts from its test's files.
  EXPECT_EQ(h.HistoryTitles[1], "run 3");
  EXPECT_EQ(h.HistoryFileNumbers[1], "03");
  EXPECT_EQ(h.HistoryKeepFlags[1], 1);
  EXPECT_EQ(h.HistoryTitles[2], "run 7");
  for (int i = 3; i < 25; ++i) {
    EXPECT_EQ(h.HistoryTitles[static_cast<std::size_t>(i)], "") << i;
    EXPECT_EQ(h.HistoryFileNumbers[static_cast<std::size_t>(i)], "") << i;
    EXPECT_EQ(h.HistoryKeepFlags[static_cast<std::size_t>(i)], 0) << i;
  }
  // The question answered No, the question answered Yes, and then the report of what was kept.
  ASSERT_EQ(prompter.shown.size(), 3u);
  EXPECT_EQ(prompter.shown[0].title, "Clear Out the History Log");
  EXPECT_EQ(prompter.shown[0].defaultButton, 2);
  EXPECT_EQ(prompter.shown[0].text.rfind("Clear out the History Log of the last 25 tests?", 0), 0u);
  EXPECT_EQ(prompter.shown[2].title, "History Update");
  EXPECT_EQ(prompter.shown[2].text,
            " 2 Tests were marked 'Save' and were moved to the top of the History Log list.");
}

TEST_F(HistoryGridTest, CycleRpmMustBeOneOfTheTestsRpms) {
  FillLog(2);
  WriteTest("01", 5, 2000, 2500);
  // 3250 lies within the range but is not one of the test's points, so it brings the message and a
  // second prompt. The spaces around 3500 are dropped before it is stored.
  prompter.inputs = {std::string("3250"), std::string(" 3500 ")};
  EXPECT_EQ(Click(2, kHistoryCycleRpmColumn), HistoryClick::Changed);
  EXPECT_EQ(h.HistoryCycleRpms[1], "3500");
  ASSERT_EQ(prompter.inputPrompts.size(), 2u);
  EXPECT_NE(prompter.inputPrompts[0].find("You must choose from the list:   2000,  2500,  3000,  "
                                          "3500,  4000, "),
            std::string::npos);
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0].text.rfind("The RPM you enter must be from this list:   2000, ", 0), 0u);

  // Cancel changes nothing.
  prompter.inputs = {std::nullopt};
  EXPECT_EQ(Click(2, kHistoryCycleRpmColumn), HistoryClick::Nothing);
  EXPECT_EQ(h.HistoryCycleRpms[1], "3500");
}

TEST_F(HistoryGridTest, AnEntryWhoseTestCanNotBeReadAsksForNoRpm) {
  FillLog(3);
  h.HistoryFileNumbers[2] = "..\\..\\SAVEDDTA\\X";
  for (int row : {2, 3}) {  // no file "01.DAT"; a number that is no number
    // Without this the second row's count would include the first row's message.
    prompter.shown.clear();
    EXPECT_EQ(Click(row, kHistoryCycleRpmColumn), HistoryClick::Nothing);
    ASSERT_EQ(Messages().size(), 1u) << row;
    EXPECT_NE(Messages()[0].text.find("can not be read"), std::string::npos);
  }
  EXPECT_TRUE(prompter.inputPrompts.empty());
}

TEST_F(HistoryGridTest, LongGraphTitleIsOfferedCutAndNoAsksAgain) {
  FillLog(1);
  const std::string thirty = "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234";
  prompter.inputs = {thirty, std::string("Short one")};
  // No to the cut title brings the input box back, where the second input is taken. Yes, further
  // down, stores the first 24 characters, up to X.
  prompter.answers = {Answer::No};
  EXPECT_EQ(Click(1, kHistoryGraphTitleColumn), HistoryClick::Changed);
  EXPECT_EQ(h.HistoryGraphTitles[0], "Short one");
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0].title, "24 Characters Max");
  EXPECT_NE(Messages()[0].text.find("\r\r   " + thirty.substr(0, 24) + "\r\r"), std::string::npos);

  prompter.inputs = {thirty};
  prompter.answers = {Answer::Yes};
  Click(1, kHistoryGraphTitleColumn);
  EXPECT_EQ(h.HistoryGraphTitles[0], thirty.substr(0, 24));
}

TEST_F(HistoryGridTest, GraphTitlesRefuseControlCharactersAndTheFieldSeparator) {
  FillLog(1);
  // The first two inputs each cost one message and a new prompt. The third is stored as typed, so
  // a comma is allowed.
  prompter.inputs = {std::string("A~~@~~B"), std::string("A\tB"), std::string("dyno, warm")};
  EXPECT_EQ(Click(1, kHistoryGraphTitleColumn), HistoryClick::Changed);
  EXPECT_EQ(h.HistoryGraphTitles[0], "dyno, warm");
  EXPECT_EQ(Messages().size(), 2u);
}

TEST_F(HistoryGridTest, TitleEditFollowsIntoAGraphTitleOfTimeOnly) {
  FillLog(2);
  h.HistoryGraphTitles[0] = "2:05 pm ";  // the time alone, as a run of no engine name gives
  h.HistoryGraphTitles[1] = "my label";
  // A click on a title first asks whether to retrieve the test; only No leads on to the edit,
  // hence one answer and one input for each of the two clicks.
  prompter.answers = {Answer::No, Answer::No};
  prompter.inputs = {std::string("Big cam, 1.6 rockers, warm day"), std::string("Second")};
  EXPECT_EQ(Click(1, kHistoryTitleColumn), HistoryClick::Changed);
  EXPECT_EQ(h.HistoryTitles[0], "Big cam, 1.6 rockers, warm day");
  // The graph title held nothing but the time, so it takes the first 16 characters of the new
  // title. "my label" below is the user's own and stays.
  EXPECT_EQ(h.HistoryGraphTitles[0], "Big cam, 1.6 roc");
  EXPECT_EQ(prompter.shown[0].title, "Retrieve Test Results?");
  EXPECT_EQ(prompter.shown[0].defaultButton, 2);

  Click(2, kHistoryTitleColumn);
  EXPECT_EQ(h.HistoryTitles[1], "Second");
  EXPECT_EQ(h.HistoryGraphTitles[1], "my label");

  // Yes asks to retrieve; Cancel does nothing; pick mode edits at once.
  prompter.answers = {Answer::Yes, Answer::Cancel};
  EXPECT_EQ(Click(1, kHistoryTitleColumn), HistoryClick::Retrieve);
  EXPECT_EQ(Click(1, kHistoryTitleColumn), HistoryClick::Nothing);
  prompter.inputs = {std::string("")};
  // In pick mode no retrieval question comes first; the prompt itself says that retrieval is not
  // available.
  EXPECT_EQ(Click(1, kHistoryTitleColumn, true), HistoryClick::Nothing);
  EXPECT_NE(prompter.inputPrompts.back().find("not available from the Graph History Log"),
            std::string::npos);
}

TEST_F(HistoryGridTest, ColumnsFillAWideWindowAndKeepTheirWidthsInANarrowOne) {
  const auto design = HistoryColumnWidths(0);
  EXPECT_EQ(design[0], 2810);
  EXPECT_EQ(design[16], 510);
  int total = 0;
  for (int w : design) total += w;
  EXPECT_EQ(HistoryColumnWidths(total + 500), design);
  // Twice the columns' total plus the same 500 gives exactly twice the design widths, 2810 to
  // 5620, so the 500 is set aside before the columns are scaled.
  const auto wide = HistoryColumnWidths(2 * total + 500);
  EXPECT_EQ(wide[0], 5620);
  EXPECT_EQ(wide[4], 40);
}

TEST_F(HistoryGridTest, HintsOfBothModes) {
  EXPECT_EQ(HistoryHint(true).rfind("Click in the 'Graph?' column", 0), 0u);
  EXPECT_EQ(HistoryHint(false).rfind("Click on Test Title (1st column)", 0), 0u);
}

// Retrieval needs a real entry with its files on the disk, so each test fills a run, shows its
// results and adds it to the log, in that order.
class HistoryRetrievalTest : public ShownResultsTest {};

TEST_F(HistoryRetrievalTest, AnEntryComesBackAsAHistoryTest) {
  FillNinePointRun();
  ShowCalcResults(Context());
  engine.ComponentFileNames[0] = "Untitled";
  ASSERT_TRUE(AddToHistoryLog(Context()));
  config.History.HistoryGraphTitles[0] = "warm day";

  // Entry 0 is good, so this refusal comes from pick mode alone; the same call succeeds once the
  // flag is cleared.
  shell.HistoryPickFlag = 1;
  EXPECT_FALSE(RetrieveHistoryTest(Context(), 0));
  shell.HistoryPickFlag = 0;
  EXPECT_FALSE(RetrieveHistoryTest(Context(), 1));  // an empty entry

  ASSERT_TRUE(RetrieveHistoryTest(Context(), 0));
  // The entry's graph title, not its test title, appears in the brackets.
  EXPECT_EQ(shell.TestTitle, "Saved Data [warm day]");
  EXPECT_EQ(shell.ResultsState, kResultsHistoryTest);
  EXPECT_EQ(shell.HistoryRowIndex, 0);
  EXPECT_EQ(view.HistoryRetrievedFlag, 1);
}

TEST_F(HistoryRetrievalTest, AFileNumberOfOtherThanTwoDigitsNamesNoTest) {
  FillNinePointRun();
  ShowCalcResults(Context());
  ASSERT_TRUE(AddToHistoryLog(Context()));
  shell.TestTitle = "as it was";
  // The run's files do exist under "00", so even "0", equal to it as a number, must be refused for
  // its form.
  for (const char* number : {"..\\00", "0", "000", " 0"}) {
    config.History.HistoryFileNumbers[0] = number;
    EXPECT_FALSE(RetrieveHistoryTest(Context(), 0)) << number;
  }
  // None of the four refusals may have changed the title of the test on show.
  EXPECT_EQ(shell.TestTitle, "as it was");
}

}  // namespace
}  // namespace vm::testing
