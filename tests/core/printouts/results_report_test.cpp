// The results pages of the printed report: table sizes and widths, the
// three-row rules and page breaks, the peak summary, the Special
// Calculations page and the definitions with hidden rows.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/program_folder.h"
#include "report_fixture.h"
#include "results/output_definitions.h"
#include "support/temp_folder.h"

namespace vm {
namespace {

using testing::ReportFixture;

std::vector<const CanvasOp*> TextsStarting(const RecordingCanvas& canvas, const std::string& start,
                                           int page = 0) {
  std::vector<const CanvasOp*> found;
  for (const CanvasOp& op : canvas.Ops())
    if (op.kind == CanvasOp::Text && op.text.rfind(start, 0) == 0 && (page == 0 || op.page == page))
      found.push_back(&op);
  return found;
}

TEST(ResultsReport, TableSizeFollowsPointsAndRoomLeft) {
  EXPECT_EQ(ChooseTableLayout(16, 60, 0.1, 0.06).FontSize, 7.5);
  EXPECT_EQ(ChooseTableLayout(11, 60, 0.1, 0.06).FontSize, 9);
  EXPECT_EQ(ChooseTableLayout(10, 60, 0.3, 0.06).FontSize, 10);
  EXPECT_EQ(ChooseTableLayout(10, 51, 0.26, 0.06).FontSize, 7.5);
  EXPECT_EQ(ChooseTableLayout(10, 51, 0.18, 0.06).FontSize, 9);
  EXPECT_DOUBLE_EQ(ChooseTableLayout(10, 51, 0.1, 0.06).RpmWidth, 0.06);
  // 21 points: the RPM columns shrink so that the last one ends at 0.93.
  EXPECT_DOUBLE_EQ(ChooseTableLayout(21, 60, 0.1, 0.06).RpmWidth, 0.75 / 21);
}

TEST(ResultsReport, SixteenPointsPrintTheTableAtSevenAndAHalfPoints) {
  ReportFixture f(30, 16);
  f.Print();
  const auto rpm = TextsStarting(f.canvas, "RPM");
  ASSERT_FALSE(rpm.empty());
  EXPECT_EQ(rpm[0]->size, 7.5);
  EXPECT_EQ(rpm[0]->font, "Arial");
}

TEST(ResultsReport, TwentyOnePointsStayInsideThePageBox) {
  ReportFixture f(30, 21);
  f.Print();
  const double right = 0.93 * 12240;
  int cells = 0;
  for (const CanvasOp& op : f.canvas.Ops()) {
    // The table's font, at 7.5 points or smaller where its texts need it.
    if (op.kind != CanvasOp::Text || op.size > 7.5) continue;
    EXPECT_LT(op.x + static_cast<double>(op.text.size()) * op.size * 20 * 0.6, right) << op.text;
    ++cells;
  }
  EXPECT_EQ(cells, 30 * 22 + 2);  // the table and the peak summary's two lines
}

TEST(ResultsReport, RulesFollowEveryThirdCountedRowAndHiddenRowsAreNotCounted) {
  ReportFixture f(10, 3);
  f.results.HiddenDataFlags.assign(121, 0);
  f.results.HiddenDataFlags[2] = 1;  // neither printed nor counted
  f.results.RowHeights[5] = 5;       // counted, not printed
  f.Print();
  EXPECT_TRUE(TextsStarting(f.canvas, "R02").empty());
  EXPECT_TRUE(TextsStarting(f.canvas, "R05").empty());
  // Counted rows 0,1,3,4,5,6,7,8,9: rules after k = 0, 3, 6 (rows 0, 4, 7);
  // never after the last row.
  std::vector<std::string> ruled;
  std::string row;
  const double margin = 0.06 * 12240;
  for (const CanvasOp& op : f.canvas.Ops()) {
    if (op.kind == CanvasOp::Line && op.x == op.x2) break;  // the column divider ends the table
    if (op.kind == CanvasOp::Text && op.x == margin && op.text[0] == 'R') row = op.text;
    if (op.kind == CanvasOp::Line && op.y == op.y2 && !row.empty()) {
      ruled.push_back(row);
      row.clear();
    }
  }
  EXPECT_EQ(ruled, (std::vector<std::string>{"RPM", "R04", "R07"}));
}

TEST(ResultsReport, ALongChainTableBreaksOnAThreeRowBoundaryWithTheRpmRowRepeated) {
  ReportFixture f(60, 5);
  f.results.ChainFlag = 3;
  f.options.IncludeSpecialCalcs = true;
  f.Print();
  ASSERT_EQ(f.canvas.Pages(), 2);
  const auto firstPageRows = TextsStarting(f.canvas, "R", 1);
  ASSERT_FALSE(firstPageRows.empty());
  // The RPM row and rows 1..j, j a multiple of 3.
  const int rows = static_cast<int>(firstPageRows.size()) - 1;
  EXPECT_EQ(rows % 3, 0) << rows;
  EXPECT_GT(firstPageRows.back()->y, 0.9 * 15840 - 600);
  EXPECT_EQ(TextsStarting(f.canvas, "Projected Performance, cont.", 2).size(), 1u);
  EXPECT_EQ(TextsStarting(f.canvas, "RPM", 2).size(), 1u);
  EXPECT_EQ(TextsStarting(f.canvas, "R59", 2).size(), 1u);
  // A chain run: no peak summary and no Special Calculations page.
  EXPECT_TRUE(TextsStarting(f.canvas, "Peak").empty());
  EXPECT_TRUE(TextsStarting(f.canvas, "Special Calculations").empty());
}

TEST(ResultsReport, PeakSummaryAndSpecialCalculationsFollowASingleRun) {
  for (int estimate : {0, 1}) {
    ReportFixture f;
    f.options.IncludeSpecialCalcs = true;
    f.sources.EstimateStartingPoints = estimate;
    f.Print();
    EXPECT_TRUE(f.Printed("  Peak Torque 400 at 4500"));
    EXPECT_TRUE(f.Printed("  Peak HP 450 at 6000"));
    ASSERT_EQ(f.canvas.Pages(), 2);
    const auto lines = TextsStarting(f.canvas, "L", 2);
    ASSERT_EQ(lines.size(), estimate == 1 ? 32u : 19u);
    EXPECT_EQ(lines[0]->font, "Courier New");
    EXPECT_DOUBLE_EQ(lines[0]->x, 0.08 * 12240);
    EXPECT_EQ(lines[0]->text.size(), 75u);
    EXPECT_EQ(TextsStarting(f.canvas, "Page: 2", 2).size(), 1u);
  }
}

// The program breaks its lines with a carriage return alone: a summary
// long enough to wrap keeps the first letter of each line after a break,
// as a comment broken the older way (CR LF) does.
TEST(ResultsReport, ALongPeakSummaryKeepsEveryLineWhole) {
  const std::string note =
      "Not physical, no results (see the Notes): the figures at 4000 and 5000 RPM; "
      "Peak Torque 400 at 4500.";
  for (const std::string& brk : {std::string("\r"), std::string("\r\n")}) {
    ReportFixture f;
    f.results.PeakLabel = "Peak Torque 400 at 4500" + brk + "Peak HP 450 at 6000";
    f.results.NotPhysicalNote = note;
    f.Print();
    EXPECT_TRUE(f.Printed("  Peak Torque 400 at 4500")) << brk.size();
    EXPECT_TRUE(f.Printed("  Peak HP 450 at 6000")) << brk.size();
    EXPECT_FALSE(TextsStarting(f.canvas, "  Not physical, no results").empty()) << brk.size();
  }
}

// An output definitions file whose item n reads "In", and a template of
// titles "Tn" among items a title search passes over.
struct DefinitionFiles {
  testing::TempFolder folder;
  std::string help = (folder.path() / "OUTHELP.TXT").string();
  std::string titles = (folder.path() / "SPCLCTTL.TXT").string();
  DefinitionFiles() {
    std::ofstream h(help);
    for (int i = 1; i <= 120; ++i)
      h << '"' << (i == 60 ? std::string(" ") : "I" + std::to_string(i)) << "\"\r\n";
    std::ofstream t(titles);
    for (int i = 1; i <= 90; ++i) t << "\"T" << i << "\",\" \",\"----------\"\r\n";
  }
};

std::string DefinitionAfter(const RecordingCanvas& canvas, const std::string& title) {
  const auto& ops = canvas.Ops();
  for (std::size_t i = 0; i + 1 < ops.size(); ++i)
    if (ops[i].kind == CanvasOp::Text && ops[i].text == title) return ops[i + 1].text;
  return "(not printed)";
}

TEST(Definitions, HiddenRowFortyKeepsTheRowsAfterItOnTheirOwnItems) {
  DefinitionFiles files;
  for (bool jet : {true, false}) {
    ReportFixture f(50, 3);
    f.sources.OutputHelpPath = files.help;
    f.grid.SetText(40, 0, jet ? "Main Jet" : "Inj Flow");
    f.results.RowHeights[40] = 5;
    f.Print(PrintoutKind::Definitions);
    EXPECT_EQ(DefinitionAfter(f.canvas, "Inj Flow"), "(not printed)");
    EXPECT_EQ(DefinitionAfter(f.canvas, "R39"), "I40");
    EXPECT_EQ(DefinitionAfter(f.canvas, "R41"), jet ? "I42" : "I44");
    EXPECT_EQ(DefinitionAfter(f.canvas, "R42"), "I45");
    EXPECT_EQ(DefinitionAfter(f.canvas, "R49"), "I52");
    EXPECT_EQ(f.canvas.Pages(), 2);
    EXPECT_TRUE(f.canvas.Finished());
  }
}

TEST(Definitions, SpecialCalculationsPairTitlesWithDefinitionsAndBreakAfterEntry52) {
  DefinitionFiles files;
  ReportFixture f(50, 3);
  f.sources.OutputHelpPath = files.help;
  f.sources.SpecialCalcTemplatePath = files.titles;
  f.options.IncludeSpecialCalcs = true;
  f.options.RequestReportComment = true;
  f.Print(PrintoutKind::Definitions);
  EXPECT_TRUE(f.prompter.inputPrompts.empty());
  EXPECT_EQ(DefinitionAfter(f.canvas, "T1"), "I53");
  // Item 60 (entry 34) is blank: no title is used up for it.
  EXPECT_EQ(DefinitionAfter(f.canvas, "T7"), "I59");
  EXPECT_EQ(DefinitionAfter(f.canvas, "T8"), "I61");
  // Entry 52 ends page 2; the entries after it take two more pages, each
  // line above the page's foot.
  EXPECT_EQ(f.canvas.Pages(), 4);
  EXPECT_EQ(TextsStarting(f.canvas, "T26", 3).size(), 1u);
  EXPECT_EQ(TextsStarting(f.canvas, "Definitions, cont", 3).size(), 1u);
  EXPECT_EQ(TextsStarting(f.canvas, "Definitions, cont", 4).size(), 1u);
  for (const CanvasOp& op : f.canvas.Ops()) {
    if (op.kind == CanvasOp::Text) {
      EXPECT_LT(op.y + 240, 0.95 * 15840) << op.text;
    }
  }
}

// The shipped files: each printed entry is the Special Calculations
// definition the results window gives for it, under its own title (the
// window's row numbering reaches a neighbour's label for a few entries, so
// the titles are checked against the definitions' own wording).
TEST(Definitions, ShippedEntriesPrintTheWindowsDefinitionsUnderTheirOwnTitles) {
  ReportFixture f(50, 3);
  f.sources.OutputHelpPath =
      ResolvePath("OLDTEXT\\OUTHELP.TXT", testing::ShippedDataDir()).string();
  f.sources.SpecialCalcTemplatePath =
      ResolvePath("TEXT\\SPCLCTTL.TXT", testing::ShippedDataDir()).string();
  f.options.IncludeSpecialCalcs = true;
  f.Print(PrintoutKind::Definitions);

  std::vector<std::pair<std::string, std::string>> printed;
  const auto& ops = f.canvas.Ops();
  const double margin = 0.06 * 12240, indented = 0.08 * 12240;
  for (std::size_t i = 0; i + 1 < ops.size(); ++i) {
    if (ops[i].page >= 2 && ops[i].kind == CanvasOp::Text && ops[i].x == margin &&
        ops[i].size == 10 && ops[i + 1].kind == CanvasOp::Text && ops[i + 1].x == indented) {
      // A definition wider than the frame goes on on the lines below it.
      std::string definition = ops[i + 1].text;
      for (std::size_t k = i + 2;
           k < ops.size() && ops[k].kind == CanvasOp::Text && ops[k].x == indented; ++k)
        definition += " " + ops[k].text;
      printed.emplace_back(ops[i].text, definition);
    }
  }
  std::vector<std::string> shown;
  for (int entry = 27; entry <= 94; ++entry) {
    if (auto message = ResultDefinition(f.grid, 0, entry + 23, 0, testing::ShippedDataDir()))
      shown.push_back(message->text.substr(message->text.find("\r\r") + 2));
  }
  ASSERT_EQ(printed.size(), shown.size());
  const auto lower = [](std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
  };
  for (std::size_t i = 0; i < shown.size(); ++i) {
    const auto& [title, definition] = printed[i];
    EXPECT_EQ(definition, shown[i]);
    // The title's first word names the quantity the definition explains.
    const std::string word = lower(title.substr(0, title.find_first_of(" ,/.")));
    EXPECT_NE(lower(definition).find(word), std::string::npos) << title << " | " << definition;
  }
}

}  // namespace
}  // namespace vm
