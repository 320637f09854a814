// What a click on a result or a Special Calculations entry explains, on
// numbered fixture files so each item can be told from the others.
#include <gtest/gtest.h>

#include <string>

#include "platform/scripted_prompter.h"
#include "results/output_definitions.h"
#include "sim/table/results_grid.h"
#include "support/temp_folder.h"

namespace vm {
namespace {

// Checks the text built for a clicked cell or Special Calculations entry against a help file and a
// label template whose items carry their own numbers. Click fills a grid row and asks for its
// definition, so an expected "d56" shows directly that item 56, counted from 0, was read. The grid
// keeps what earlier clicks in a test wrote, and the files can be rewritten between clicks because
// the next call reads them again. The last tests go through the functions that show the message,
// with a scripted prompter recording what would appear.
class Definitions : public ::testing::Test {
 protected:
  Definitions() {
    std::string help;
    for (int i = 0; i < 120; ++i) help += "\"d" + std::to_string(i) + "\"\r\n";
    folder_.Write("OLDTEXT/OUTHELP.TXT", help);
    // One long item first, as the template's title line, then labels L1..L60.
    std::string labels = "\"" + std::string(50, 'T') + "\"\r\n";
    for (int i = 1; i <= 60; ++i) labels += "\"L" + std::to_string(i) + "\"\r\n";
    folder_.Write("TEXT/SPCLCTTL.TXT", labels);
    grid_.SetText(0, 0, "Engine RPM");
    grid_.SetText(0, 3, "5000");
  }
  // Row 0 keeps its "5000", since that cell is the RPM quoted in every other row's message; the
  // other rows get 123.4 in the same column.
  std::optional<Message> Click(int row, const std::string& title = "Title") {
    grid_.SetText(row, 0, title);
    if (row != 0) grid_.SetText(row, 3, "123.4");
    return ResultDefinition(grid_, 0, row, 3, folder_.path());
  }

  testing::TempFolder folder_;
  ResultsGrid grid_;
};

// Up to row 39 the item number equals the row. Rows 40 and 41 have two versions, chosen by whether
// the title speaks of a jet: 40 and 41 for jets, 42 and 43 otherwise. The two extra items push
// later rows up by two, so row 42 reads d44 and row 48 reads d50.
TEST_F(Definitions, EachResultsRowReadsItsItem) {
  struct Case {
    int row;
    const char* title;
    const char* item;
  } cases[] = {
      {0, "Engine RPM", "d0"},
      {1, "Brk Tq, ft lb", "d1"},
      {39, "Spark Timing, deg", "d39"},
      {40, "Primary Jet", "d40"},
      {40, "Injctr Dty Cyc, %", "d42"},
      {41, "Secondary Jet", "d41"},
      {41, "Inj Plse Wdth, ms", "d43"},
      {42, "Calc Error", "d44"},
      {48, "Wastegate Bypass, %", "d50"},
  };
  for (const Case& c : cases) {
    auto message = Click(c.row, c.title);
    ASSERT_TRUE(message) << c.row;
    std::string value = c.row == 0 ? "5000" : "123.4";
    EXPECT_EQ(message->text, std::string(c.title) + " = " + value + " at 5000 RPM\r\r" + c.item)
        << c.row << " " << c.title;
    EXPECT_EQ(message->title, "Definitions of test results");
  }
}

TEST_F(Definitions, ARowTitleOrAnEmptyCellStatesNoValue) {
  // Called only to put the title and the value in the grid; the result is not needed.
  Click(2, "Brake HP");
  // The title column: no "Brake HP = Brake HP at Engine RPM RPM".
  auto title = ResultDefinition(grid_, 0, 2, 0, folder_.path());
  ASSERT_TRUE(title);
  EXPECT_EQ(title->text, "Brake HP\r\rd2");
  // A column after the last RPM point.
  auto empty = ResultDefinition(grid_, 0, 2, 7, folder_.path());
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->text, "Brake HP\r\rd2");
}

// The title in the grid is ignored and no value is stated. The text starts with the two returns
// that would follow a label, then item 49 + 2 = 51.
TEST_F(Definitions, RowFortyNineIsExplainedLikeAnEntryWithoutALabel) {
  auto message = Click(49, "Turbo Surge, %");
  ASSERT_TRUE(message);
  EXPECT_EQ(message->text, "\r\rd51");
}

TEST(SpecialCalcBox, TheCaretPicksTheEntryOfItsLineAndSide) {
  struct Case {
    int caret;
    int row;
  } cases[] = {{0, 52},      {36, 52},       {37, 53},
               {76, 53},     {77, 54},       {113, 54},
               {114, 55},    {77 * 49, 150}, {77 * 49 + 40, 151},
               {77 * 50, 7}, {-1, 7}};
  for (const Case& c : cases) EXPECT_EQ(SpecialCalcEntryRow(c.caret, 7), c.row) << c.caret;
}

// The offset between row and label changes along the box: 81 - 53 = 28, but 82 - 57 = 25, 96 - 59
// = 37 and 100 - 58 = 42. Rows 94 and 96 therefore meet at label 37, and -1 for row 52 means no
// label.
TEST(SpecialCalcBox, LabelsAreFoundThroughTheRowRemapping) {
  struct Case {
    int row;
    int label;
  } cases[] = {{52, -1}, {53, 0},  {54, 1},  {81, 28}, {82, 25},  {94, 37},
               {95, 38}, {96, 37}, {97, 38}, {99, 40}, {100, 42}, {117, 59}};
  for (const Case& c : cases) EXPECT_EQ(SpecialCalcLabelNumber(c.row), c.label) << c.row;
}

// Row 54 has label number 1, which is L1 because the 50-character title line is not counted. The
// definition is item 54 + 2 = 56.
TEST_F(Definitions, AnEntryShowsItsLabelAndDefinition) {
  auto message = Click(54);
  ASSERT_TRUE(message);
  EXPECT_EQ(message->text, "L1\r\rd56");
  // Two entries share a label where the numbering folds back.
  EXPECT_EQ(Click(94)->text, "L37\r\rd96");
  EXPECT_EQ(Click(96)->text, "L37\r\rd98");
  // The first line of the box has no label.
  EXPECT_EQ(Click(52)->text, "\r\rd54");
}

// Row 58 reads item 60, the one made blank, and gives no message; its neighbour, row 59, reads
// item 61 and still does.
TEST_F(Definitions, AnEntryWithABlankDefinitionShowsNothing) {
  std::string help;
  for (int i = 0; i < 120; ++i)
    help += i == 60 ? "\" \"\r\n" : "\"d" + std::to_string(i) + "\"\r\n";
  folder_.Write("OLDTEXT/OUTHELP.TXT", help);
  EXPECT_FALSE(Click(58));
  EXPECT_TRUE(Click(59));
}

TEST_F(Definitions, LabelsLoseTwoLeadingBlanksAndAShortTemplateKeepsItsLastLabel) {
  folder_.Write("TEXT/SPCLCTTL.TXT", "\"  Indented\"\r\n\"Second\"\r\n");
  EXPECT_EQ(Click(54)->text, "Indented\r\rd56");
  // Row 70 asks for label 70 - 53 = 17, far beyond the two in the file, and gets the last one.
  EXPECT_EQ(Click(70)->text, "Second\r\rd72");
}

// Without the help file a results row still has its title and value to state, so a message comes
// back, while an entry row gives none.
TEST_F(Definitions, MissingFilesLeaveTheDefinitionEmpty) {
  std::filesystem::remove(folder_.path() / "OLDTEXT" / "OUTHELP.TXT");
  auto message = Click(5, "Vol Eff, %");
  ASSERT_TRUE(message);
  EXPECT_EQ(message->text, "Vol Eff, % = 123.4 at 5000 RPM\r\r");
  EXPECT_FALSE(Click(60));
  // A short help file gives the last item it has.
  folder_.Write("OLDTEXT/OUTHELP.TXT", "\"d0\"\r\n\"d1\"\r\n");
  EXPECT_EQ(Click(5, "Vol Eff, %")->text, "Vol Eff, % = 123.4 at 5000 RPM\r\rd1");
}

// A chain takes three rows: its number, the torque row and the power row, whose titles each begin
// with one part of the condition. Whichever row is clicked, the heading joins both parts, and the
// number row itself reports no data.
TEST_F(Definitions, ChainCellsShowTheirCondition) {
  grid_.SetText(1, 0, "Chain #  1");
  grid_.SetText(2, 0, "Bore=4.00    Tq");
  grid_.SetText(3, 0, "Stroke=3.50    HP");
  grid_.SetText(2, 3, "412.3");
  grid_.SetText(3, 3, "395.1");
  const std::string head = "For Chain #  1 at 5000 RPM:\r\rBore=4.00 and Stroke=3.50\r\r";
  auto torque = ResultDefinition(grid_, 2, 2, 3, folder_.path());
  ASSERT_TRUE(torque);
  EXPECT_EQ(torque->text, head + "Torque = 412.3");
  EXPECT_EQ(torque->title, "Definitions of Chain test results");
  EXPECT_EQ(ResultDefinition(grid_, 2, 3, 3, folder_.path())->text, head + "HP = 395.1");
  EXPECT_EQ(ResultDefinition(grid_, 2, 1, 3, folder_.path())->text, head + "No data in this row");
  // One chained spec: the power row names none.
  grid_.SetText(3, 0, "              HP");
  EXPECT_EQ(ResultDefinition(grid_, 2, 2, 3, folder_.path())->text,
            "For Chain #  1 at 5000 RPM:\r\rBore=4.00\r\rTorque = 412.3");
  // Rows after the last condition.
  EXPECT_FALSE(ResultDefinition(grid_, 2, 5, 3, folder_.path()));
}

TEST_F(Definitions, ShowingUsesAnOkOnlyMessage) {
  ScriptedPrompter prompter;
  // Declared after the prompter, so it goes out of scope first and the prompter outlives its use.
  ScopedPrompter scoped(prompter);
  grid_.SetText(5, 0, "Vol Eff, %");
  ShowResultDefinition(grid_, 0, 5, 3, folder_.path());
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_EQ(prompter.shown[0].buttons, Buttons::OK);
  EXPECT_EQ(prompter.shown[0].title, "Definitions of test results");
  ShowResultDefinition(grid_, 0, 60, 3, folder_.path());  // d62 has a label: shown
  ShowResultDefinition(grid_, 2, 5, 3, folder_.path());   // chain rows without titles: nothing
  EXPECT_EQ(prompter.shown.size(), 2u);
}

// Row 60 does produce a message through ShowResultDefinition, so the count staying at 1 shows that
// the grid's own entry point filters it out.
TEST_F(Definitions, AGridClickOnASingleRunsSpecialCalcsRowShowsNothing) {
  ScriptedPrompter prompter;
  ScopedPrompter scoped(prompter);
  grid_.SetText(5, 0, "Vol Eff, %");
  ShowGridCellDefinition(grid_, 0, 5, 3, folder_.path());
  ShowGridCellDefinition(grid_, 0, 60, 3, folder_.path());  // explained from the box, not the grid
  EXPECT_EQ(prompter.shown.size(), 1u);
}

}  // namespace
}  // namespace vm
