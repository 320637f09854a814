// The calculation window as its description file lays it out, and the
// load's one message when the file is missing or goes wrong.
#include <gtest/gtest.h>

#include "calcmenus/calc_catalogue.h"
#include "calcmenus/calc_description.h"
#include "calcmenus/calc_form.h"
#include "calcmenus/calc_load.h"
#include "platform/scripted_prompter.h"
#include "support/temp_folder.h"
#include "unit_prefs.h"

namespace vm {
namespace {

// A description file with the parts the layout depends on.
struct ClcText {
  // Held as text so that a test can write a number the loader cannot hold.
  std::string left = "700";
  std::string note = "N";  // the flag line, followed by the note items if any
  int outputs = 1;
  int bottom = 2;
  int groups = 1;
  int rows1 = 2;
  // Written to the file even when there is only one group, since the format always carries both
  // counts.
  int rows2 = 0;
  // Limits come high first. Length has both on one line and Width has one per line, so the default
  // text exercises both spellings.
  std::string rows = "Group One\nLength, in\n10, 0\nWidth, in\n6\n2\n";

  // Joins the parts in the order the reader consumes them. The reader goes by position, not by
  // key, so a part left out or moved would shift everything after it.
  std::string Text() const {
    std::string t =
        "Caption\nPort Size\n3, 1\n" + left + "\n" + note + "\n" + std::to_string(outputs) + "\n";
    for (int j = 0; j < outputs; ++j) t += "Output " + std::to_string(j) + "\n";
    t += std::to_string(bottom) + "\n" + std::to_string(groups) + "\n" + std::to_string(rows1) +
         "\n" + std::to_string(rows2) + "\n" + rows;
    return t;
  }
};

// Problems are gathered in failures rather than ending the read, so a test can look at both the
// first failure and what was still read.
CalcDescription Read(const std::string& text, CalcLoadFailures& failures) {
  TextReader reader(text);
  return ReadCalcDescription(reader, failures);
}

// For descriptions that should load cleanly: any recorded failure fails the calling test. The
// default number 50 keeps the file's own left position, as the editor column cases show.
CalcForm Build(const ClcText& clc, int number = 50, int side = 0) {
  CalcLoadFailures failures;
  CalcForm form = BuildCalcForm(Read(clc.Text(), failures), number, side);
  EXPECT_FALSE(failures.First()) << failures.First()->description;
  return form;
}

TEST(CalcLayout, FirstGroupStandsBelowTheOutputs) {
  // Each output pushes the group down by 300, so the top is 200 + 300 x outputs.
  for (const auto& [outputs, top] : {std::pair{1, 500}, {2, 800}, {3, 1100}}) {
    ClcText clc;
    clc.outputs = outputs;
    const CalcForm form = Build(clc);
    EXPECT_EQ(form.layout.frame1Top, top) << outputs;
    // 300 for each of the two rows plus a fixed 420, which does not depend on the outputs.
    EXPECT_EQ(form.layout.frame1Height, 300 * 2 + 420);
    EXPECT_EQ(form.Row(1).top, top + 300);
    EXPECT_EQ(form.outputs[2].shown, outputs == 3);
  }
}

TEST(CalcLayout, SecondGroupFollowsTheFirstWithItsRowsNumberedOn) {
  ClcText clc;
  clc.groups = 2;
  clc.rows2 = 1;
  // The bottom row is numbered across both groups, so the single row of the second group is row 3.
  clc.bottom = 3;
  clc.rows += "Group Two\nHeight, in\n4, 0\n";
  const CalcForm form = Build(clc);
  EXPECT_TRUE(form.layout.frame2Shown);
  // 1650, which is 130 below the end of the first frame (500 + 1020).
  EXPECT_EQ(form.layout.frame2Top, 300 * 2 + 300 + 750);
  EXPECT_EQ(form.layout.frame2Height, 300 + 420);
  EXPECT_EQ(form.groupTitles[1], "Group Two");
  EXPECT_EQ(form.Row(3).label, "Height, in");
  EXPECT_EQ(form.Row(3).group, 2);
  // 1940, or 290 below its frame's top, where rows of the first group start 300 below theirs.
  EXPECT_EQ(form.Row(3).top, 300 + 200 + 900 + 540);
  EXPECT_EQ(*form.Row(3).high, 4);
}

// The line "3, 1, 700" holds the normal high, the normal low and the left position. In "2, 1, 2,
// 7" the last number is the second group's row count: it must be consumed to keep the reader in
// step, yet with one group it creates no rows, so row 3 stays unused.
TEST(CalcLayout, OneGroupStillCarriesTheSecondCountAndNumbersMayShareALine) {
  // Everything after the note flag on as few lines as the format allows.
  const std::string text =
      "Caption\nQuantity\n3, 1, 700\nn\n1\nOut\n2, 1, 2, 7\nGroup\nLength\n10, 0\nWidth\n6, 2\n";
  CalcLoadFailures failures;
  const CalcForm form = BuildCalcForm(Read(text, failures), 50, 0);
  EXPECT_FALSE(failures.First());
  EXPECT_EQ(form.layout.left, 700);
  EXPECT_FALSE(form.layout.frame2Shown);
  EXPECT_EQ(form.Row(2).label, "Width");
  EXPECT_EQ(*form.Row(2).high, 6);
  EXPECT_EQ(*form.Row(2).low, 2);
  EXPECT_FALSE(form.Row(3).used);
  EXPECT_EQ(*form.NormalHigh, 3);
  EXPECT_EQ(*form.NormalLow, 1);
}

// Length has a high of 0 and a low of 10. Both limits are dropped, not just one, and reading goes
// on, so Width still gets its 6.
TEST(CalcLayout, RowLimitsThatAdmitNoValueAreReportedAndDropped) {
  ClcText clc;
  clc.rows = "Group One\nLength, in\n0, 10\nWidth, in\n6\n2\n";
  CalcLoadFailures failures;
  const CalcForm form = BuildCalcForm(Read(clc.Text(), failures), 50, 0);
  ASSERT_TRUE(failures.First());
  EXPECT_EQ(failures.First()->number, 5);
  EXPECT_EQ(failures.First()->description, "Invalid procedure call or argument");
  EXPECT_FALSE(form.Row(1).high);
  EXPECT_FALSE(form.Row(1).low);
  EXPECT_EQ(*form.Row(2).high, 6);
}

// A list starting with Yes gets the narrow 800 width under either calculator. Other lists are 1815
// wide, or 2750 under calculator 24, and in row 3 the list stands 30 further left than in row 1.
// The cmb prefix marks the row as a choice and is stripped from its label.
TEST(CalcLayout, ChoiceListsArePlacedByTheirFirstEntryAndCalculator) {
  struct Case {
    const char* entries;
    int number;
    int row;
    int labelWidth, listLeft, listWidth;
  };
  for (const Case& c :
       {Case{"Yes\nNo\n", 50, 1, 2550, 2900, 800}, Case{"Round\nOval\n", 24, 1, 600, 950, 2750},
        Case{"Yes\nNo\n", 24, 1, 2550, 2900, 800}, Case{"Round\nOval\n", 50, 1, 1575, 1920, 1815},
        Case{"Round\nOval\n", 50, 3, 1575, 1890, 1815}}) {
    ClcText clc;
    clc.rows1 = c.row;
    clc.rows = "Group\n";
    // Plain text rows fill the places before the choice, so that it lands in the row under test.
    for (int k = 1; k < c.row; ++k) clc.rows += "Row\n10, 0\n";
    clc.rows += std::string("cmbShape\n2\n") + c.entries;
    const CalcForm form = Build(clc, c.number);
    const CalcRow& row = form.Row(c.row);
    EXPECT_TRUE(row.choice);
    EXPECT_EQ(row.label, "Shape");
    EXPECT_EQ(row.entries.size(), 2u);
    EXPECT_EQ(row.labelWidth, c.labelWidth) << c.entries << c.number;
    EXPECT_EQ(row.listLeft, c.listLeft) << c.entries << c.number << " row " << c.row;
    EXPECT_EQ(row.listWidth, c.listWidth);
  }
}

TEST(CalcLayout, NoteFlagAndNoteLines) {
  struct Case {
    const char* note;
    int number;
    bool shown;
    int lines;
  };
  for (const Case& c :
       {Case{"none", 50, false, 0}, Case{"Note", 7, false, 0},
        Case{"\nNotes\n2\nRead this.", 50, true, 2}, Case{"Y\nNotes\n2.4\nRead this.", 50, true, 2},
        Case{"1\nNotes\n2\nRead this.", 7, true, 5}}) {
    ClcText clc;
    clc.note = c.note;
    const CalcForm form = Build(clc, c.number);
    EXPECT_EQ(form.noteShown, c.shown) << c.note;
    EXPECT_EQ(form.NoteLines, c.lines) << c.note;
    if (c.shown) {
      EXPECT_EQ(form.noteText, "Read this.");
    }
    EXPECT_EQ(form.Row(2).label, "Width, in") << "items after the note stay in step";
  }
}

// The left position of 700 comes from the file and holds unless the calculator, sometimes together
// with its side, overrides it: calculator 3 moves to 5100 on side 0 but keeps 700 on side 1. The
// top depends on the calculator alone in these cases.
TEST(CalcLayout, SomeCalculatorsStandBesideTheirEditorColumn) {
  struct Case {
    int number, side, left, top;
  };
  for (const Case& c :
       {Case{4, 1, 600, 320}, Case{4, 0, 700, 320}, Case{24, 1, 600, 120}, Case{34, 1, 600, 320},
        Case{14, 1, 5100, 320}, Case{3, 0, 5100, 320}, Case{3, 1, 700, 320}, Case{7, 0, 5100, 320},
        Case{1, 0, 700, 120}, Case{50, 0, 700, 320}}) {
    const CalcForm form = Build(ClcText{}, c.number, c.side);
    EXPECT_EQ(form.layout.left, c.left) << c.number << "/" << c.side;
    EXPECT_EQ(form.layout.top, c.top) << c.number;
  }
}

// Without a note the buttons stand 525 below the bottom row: 1100 + 525 = 1625, and a second
// output moves both down by 300. A note starts 500 below the bottom row, and each of its lines
// lowers the buttons by 240, so going from one line to three takes them from 2350 to 2830.
TEST(CalcLayout, HeightAndButtonsFollowTheBottomRowAndTheNote) {
  struct Case {
    const char* note;
    int outputs;
    int height, buttonTop, noteTop;
  };
  // Bottom row 2 of group 1 with one output stands at 1100.
  for (const Case& c : {Case{"N", 1, 2500, 1625, 0}, Case{"N", 2, 2900, 1925, 0},
                        Case{"Y\nNotes\n3\nText", 1, 3800, 2830, 1600},
                        Case{"Y\nNotes\n1\nText", 1, 3400, 2350, 1600}}) {
    ClcText clc;
    clc.note = c.note;
    clc.outputs = c.outputs;
    const CalcForm form = Build(clc);
    EXPECT_EQ(form.layout.height, c.height) << c.note << " " << c.outputs;
    EXPECT_EQ(form.layout.buttonTop, c.buttonTop) << c.note << " " << c.outputs;
    EXPECT_EQ(form.layout.noteTop, c.noteTop);
  }
}

// Runs the whole load against a temporary data folder. The shell and the prompter last for the
// whole test, so messages of several loads add up in shown and must be counted with that in mind.
class CalcLoadTest : public ::testing::Test {
 protected:
  CalcForm Load(int number, bool metric = false) {
    CalcLoadRequest request;
    request.number = number;
    ScopedPrompter scoped(prompter);
    return LoadCalcForm(request, OpenerFields{}, engine, shell, testing::UnitPrefs(metric),
                        prompter, home.path());
  }
  testing::TempFolder home;
  EngineData engine;
  ShellState shell;
  ScriptedPrompter prompter;
};

// The load still returns a form and still records the calculator's number and help topic in the
// shell, although nothing could be read.
TEST_F(CalcLoadTest, MissingFileGivesOneMessageAndAWindow) {
  const CalcForm form = Load(50);
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_EQ(prompter.shown[0].text, "Error =  53  File not found");
  EXPECT_EQ(prompter.shown[0].title, "Velmora Pro");
  EXPECT_FALSE(form.NormalHigh);
  EXPECT_EQ(shell.CalcMenuNumber, 50);
  EXPECT_EQ(shell.CalcMenuHelpTopic, "123");
}

// Ten rows is the most a form holds. The eleventh is the first failure and the missing second
// title a later one, so only the subscript message may appear, and the ten rows already read are
// kept.
TEST_F(CalcLoadTest, EleventhRowGivesOneMessageAndLaterFailuresNone) {
  ClcText clc;
  clc.rows1 = 11;
  clc.rows = "Group\n";
  for (int k = 1; k <= 11; ++k) clc.rows += "Row " + std::to_string(k) + "\n10, 0\n";
  // The file then ends before the second group's title is read.
  clc.groups = 2;
  home.Write("CALC/DEWPNT.CLC", clc.Text());
  const CalcForm form = Load(50);
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_EQ(prompter.shown[0].text, "Error =  9  Subscript out of range");
  EXPECT_EQ(form.Row(10).label, "Row 10");
}

// The text stops after the normal high, so 85 is kept and the normal low stays without a value.
TEST_F(CalcLoadTest, FileEndingEarlyIsReported) {
  home.Write("CALC/DEWPNT.CLC", "Caption\nDew Point\n85\n");
  const CalcForm form = Load(50);
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_EQ(prompter.shown[0].text, "Error =  62  Input past end of file");
  EXPECT_EQ(form.caption, "Caption");
  EXPECT_EQ(*form.NormalHigh, 85);
  EXPECT_FALSE(form.NormalLow);
}

TEST_F(CalcLoadTest, WholeNumberTooLargeIsAnOverflow) {
  ClcText clc;
  clc.left = "99999";
  home.Write("CALC/DEWPNT.CLC", clc.Text());
  Load(50);
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_EQ(prompter.shown[0].text, "Error =  6  Overflow");
}

// Only the note's height is lost here. The rows behind it are still read, which the label of row 2
// proves.
TEST_F(CalcLoadTest, NoteHeightTooLargeIsAnOverflow) {
  ClcText clc;
  clc.note = "Y\nNotes\n1e30\nText";
  home.Write("CALC/DEWPNT.CLC", clc.Text());
  const CalcForm form = Load(50);
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_EQ(prompter.shown[0].text, "Error =  6  Overflow");
  EXPECT_EQ(form.Row(2).label, "Width, in");
}

// A negative height is a bad argument rather than an overflow, and it is taken as no lines.
TEST_F(CalcLoadTest, ANegativeNoteHeightIsReportedAndTakesNoLines) {
  ClcText clc;
  clc.note = "Y\nNotes\n-40\nText";
  home.Write("CALC/DEWPNT.CLC", clc.Text());
  const CalcForm form = Load(50);
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_EQ(prompter.shown[0].text, "Error =  5  Invalid procedure call or argument");
  EXPECT_EQ(form.NoteLines, 0);
  EXPECT_EQ(form.Row(2).label, "Width, in");
}

TEST_F(CalcLoadTest, MillimetresReadOnlyTheMillimetreSet) {
  ClcText clc;
  home.Write("CALC/DEWPNT.CLC", clc.Text());
  // With only the inch file present, a metric load must fail rather than fall back to inches.
  EXPECT_EQ(Load(50, true).caption, "");
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_EQ(prompter.shown[0].text, "Error =  53  File not found");
  std::string metric = clc.Text();
  // The first seven characters are the word Caption, so this changes only the title line and tells
  // the two sets apart.
  metric.replace(0, 7, "Metric");
  home.Write("CALC-m/DEWPNT.CLC", metric);
  EXPECT_EQ(Load(50, true).caption, "Metric");
  EXPECT_EQ(Load(50, false).caption, "Caption");
  // Still the one message from the first load, since the two later loads found their files.
  EXPECT_EQ(prompter.shown.size(), 1u);
}

// Calculator 15 takes side 1 even though the opener passes side 0.
TEST_F(CalcLoadTest, RunnerFlowCalculatorsTakeTheirOwnSide) {
  Load(8);
  EXPECT_EQ(shell.CalcMenuSide, 0);
  CalcLoadRequest request;
  request.number = 15;
  request.openerSide = 0;
  ScopedPrompter scoped(prompter);
  EXPECT_EQ(
      LoadCalcForm(request, OpenerFields{}, engine, shell, Preferences{}, prompter, home.path())
          .CalcMenuSide,
      1);
  // The intercooler shares the supercharger pages rather than keeping the
  // page of the calculator opened before it.
  Load(47);
  EXPECT_EQ(shell.CalcMenuHelpTopic, "121");
}

TEST_F(CalcLoadTest, AMenusTitleIsItsFilesFirstLineInItsUnitSet) {
  home.Write("CALC/BORE.CLC", "Bore for a Displacement\nBore\n5.5, 2\n");
  home.Write("CALC-m/BORE.CLC", "Bore for a Displacement, mm\nBore\n140, 50\n");
  EXPECT_EQ(CalcMenuTitle(61, false, home.path()), "Bore for a Displacement");
  EXPECT_EQ(CalcMenuTitle(61, true, home.path()), "Bore for a Displacement, mm");
  // No file, or a number no editor opens: no title, and no message.
  EXPECT_EQ(CalcMenuTitle(62, false, home.path()), "");
  EXPECT_EQ(CalcMenuTitle(9999, false, home.path()), "");
  EXPECT_TRUE(prompter.shown.empty());
}

// Walks the real catalogue, so an entry added without a titled file in both the inch and the
// millimetre set fails here.
TEST(CalcMenuTitles, EveryShippedMenuHasATitleInBothUnitSets) {
  for (const CalcCatalogueEntry& entry : CalcCatalogue()) {
    for (bool metric : {false, true})
      EXPECT_NE(CalcMenuTitle(entry.number, metric, testing::ShippedDataDir()), "")
          << entry.file << (metric ? " mm" : "");
  }
}

}  // namespace
}  // namespace vm
