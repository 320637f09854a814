// The printed history log on the recording canvas: the columns of a
// landscape and a portrait page, the rules, the rows printed, the header
// and comment, the title cut to its column, and the answers that print
// nothing.
#include "printouts/history_printout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/scripted_prompter.h"
#include "printouts/recording_canvas.h"

namespace vm {
namespace {

constexpr double kLetterWide = 15840;
constexpr double kLetterHigh = 12240;

struct HistoryPrintFixture {
  HistoryIndex index;
  HistoryPrintSettings settings;
  ScriptedPrompter prompter;

  // A log of `entries` runs, each column holding a text of its own.
  explicit HistoryPrintFixture(int entries = 100) {
    for (int i = 0; i < entries; ++i) {
      const std::size_t e = static_cast<std::size_t>(i);
      index.HistoryTitles[e] = "run " + std::to_string(i);
      index.HistoryGraphTitles[e] = "g" + std::to_string(i);
      index.HistoryGraphFlags[e] = 1;
      index.HistoryKeepFlags[e] = 1;
      index.HistoryPeakTorques[e] = std::to_string(400 - i);
      index.HistoryPeakTorqueRpms[e] = " 4500";
      index.HistoryAvgTorques[e] = "350";
      index.HistoryPeakPowers[e] = "500";
      index.HistoryPeakPowerRpms[e] = " 6000";
      index.HistoryAvgPowers[e] = "410";
      index.HistoryFileNumbers[e] = "00";
    }
    settings.EngineFileName = "A Very Long Engine Name For Racing.QRV";
    settings.Date = "04-20-2006";
    settings.Time = "2:05:09 pm";
  }

  PrintOutcome Print(RecordingCanvas& canvas, int historyCount = 100) {
    return PrintHistory(canvas, FillHistoryGrid(index, historyCount), settings, prompter);
  }
};

const CanvasOp* TextOp(const RecordingCanvas& canvas, const std::string& text) {
  for (const CanvasOp& op : canvas.Ops())
    if (op.kind == CanvasOp::Text && op.text == text) return &op;
  return nullptr;
}

std::vector<const CanvasOp*> TableRules(const RecordingCanvas& canvas, double below) {
  std::vector<const CanvasOp*> rules;
  for (const CanvasOp& op : canvas.Ops())
    if (op.kind == CanvasOp::Line && op.y == op.y2 && op.y > below) rules.push_back(&op);
  return rules;
}

// The texts printed on the line of `text`, left to right.
std::vector<const CanvasOp*> LineTexts(const RecordingCanvas& canvas, const std::string& text) {
  const CanvasOp* first = TextOp(canvas, text);
  std::vector<const CanvasOp*> ops;
  if (!first) return ops;
  for (const CanvasOp& op : canvas.Ops())
    if (op.kind == CanvasOp::Text && op.y == first->y) ops.push_back(&op);
  return ops;
}

double RightEnd(const CanvasOp& op) {
  return op.x + static_cast<double>(op.text.size()) * op.size * 20 * 0.6;
}

// Each column starts where the widest text of the column before it ends
// (and a gap), on every row alike, and the last ends inside the frame.
void ExpectMeasuredColumns(const RecordingCanvas& canvas, const std::vector<std::string>& rows,
                           std::size_t columns, double frameRight) {
  std::vector<std::vector<const CanvasOp*>> lines;
  for (const std::string& row : rows) {
    lines.push_back(LineTexts(canvas, row));
    ASSERT_EQ(lines.back().size(), columns) << row;
  }
  for (std::size_t i = 0; i < columns; ++i) {
    for (const auto& line : lines) {
      EXPECT_EQ(line[i]->x, lines[0][i]->x) << line[i]->text;
      if (i + 1 < columns) {
        EXPECT_LT(RightEnd(*line[i]), line[i + 1]->x) << line[i]->text;
      }
    }
  }
  for (const auto& line : lines) EXPECT_LT(RightEnd(*line.back()), frameRight);
}

TEST(HistoryPrintout, LandscapePrintsTwelveMeasuredColumns) {
  HistoryPrintFixture f;
  RecordingCanvas canvas(kLetterWide, kLetterHigh);
  f.prompter.inputs = {std::string(" ")};
  ASSERT_EQ(f.Print(canvas), PrintOutcome::Printed);
  EXPECT_EQ(f.prompter.shown.size(), 1u);  // the comment only
  EXPECT_TRUE(canvas.Finished());
  EXPECT_EQ(canvas.Pages(), 1);

  ExpectMeasuredColumns(canvas, {"Test Title", "run 1", "run 24"}, 12, 0.93 * kLetterWide);
  EXPECT_TRUE(TextOp(canvas, "Graph Title"));
  EXPECT_FALSE(TextOp(canvas, "CycRPM"));

  // Dividers: six vertical lines, each in the gap left of a column group;
  // "Graph?" and "Graph Title" are one group.
  const std::vector<const CanvasOp*> heads = LineTexts(canvas, "Test Title");
  std::vector<double> dividers;
  for (const CanvasOp& op : canvas.Ops())
    if (op.kind == CanvasOp::Line && op.x == op.x2) dividers.push_back(op.x);
  const std::vector<std::size_t> groups = {1, 3, 4, 6, 8, 10};
  ASSERT_EQ(dividers.size(), groups.size());
  for (std::size_t k = 0; k < groups.size(); ++k) {
    EXPECT_LT(dividers[k], heads[groups[k]]->x) << k;
    EXPECT_GT(dividers[k], RightEnd(*LineTexts(canvas, "run 1")[groups[k] - 1])) << k;
  }
}

TEST(HistoryPrintout, PortraitAndNoLeavesOutTheGraphColumns) {
  HistoryPrintFixture f;
  RecordingCanvas canvas(kLetterHigh, kLetterWide);
  f.prompter.answers = {Answer::No};
  f.prompter.inputs = {std::string(" ")};
  ASSERT_EQ(f.Print(canvas), PrintOutcome::Printed);
  ASSERT_EQ(f.prompter.shown.size(), 2u);
  EXPECT_EQ(f.prompter.shown[0].title, "Stop Printing ?");
  EXPECT_EQ(f.prompter.shown[1].title, "Report Comment");
  EXPECT_EQ(f.prompter.shown[0].buttons, Buttons::YesNo);

  ExpectMeasuredColumns(canvas, {"Test Title", "run 1", "run 24"}, 10, 0.93 * kLetterHigh);
  EXPECT_FALSE(TextOp(canvas, "Graph Title"));
  EXPECT_FALSE(TextOp(canvas, "g1"));
  // The header keeps its margin of the page width.
  EXPECT_NEAR(TextOp(canvas, "Test History")->x, 0.06 * kLetterHigh, 1e-6);
}

// The grid is printed whole, rows 0 to 25, however few tests the log holds:
// its rules and dividers run down past the empty rows.
TEST(HistoryPrintout, OneTestPrintsTheWholeGrid) {
  HistoryPrintFixture f(1);
  RecordingCanvas canvas(kLetterWide, kLetterHigh);
  f.prompter.inputs = {std::string(" ")};
  f.Print(canvas, 1);
  const double headingY = TextOp(canvas, "Test Title")->y;
  const double lineHeight = 10 * 20 * 1.2;
  EXPECT_NEAR(TextOp(canvas, "run 0")->y, headingY + lineHeight, 1e-6);
  EXPECT_EQ(TableRules(canvas, headingY).size(), 9u);
  double lowest = 0;
  for (const CanvasOp& op : canvas.Ops())
    if (op.kind == CanvasOp::Line && op.x == op.x2) lowest = std::max(lowest, op.y2);
  EXPECT_GT(lowest, headingY + 26 * lineHeight);
  EXPECT_LT(lowest, headingY + 27 * lineHeight);
}

TEST(HistoryPrintout, RulesFollowEveryThirdRowAndOnlyTwentyFiveEntriesPrint) {
  HistoryPrintFixture f;
  RecordingCanvas canvas(kLetterWide, kLetterHigh);
  f.prompter.inputs = {std::string(" ")};
  f.Print(canvas);
  EXPECT_TRUE(TextOp(canvas, "run 24"));
  EXPECT_FALSE(TextOp(canvas, "run 25"));

  const double headingY = TextOp(canvas, "Test Title")->y;
  const double lineHeight = 10 * 20 * 1.2;
  const std::vector<const CanvasOp*> rules = TableRules(canvas, headingY);
  ASSERT_EQ(rules.size(), 9u);
  for (std::size_t k = 0; k < rules.size(); ++k) {
    // At the foot of grid row 3k: the heading row is row 0.
    EXPECT_NEAR(rules[k]->y, headingY + (3.0 * k + 1) * lineHeight, 1e-6) << k;
    EXPECT_NEAR(rules[k]->x, 0.02 * kLetterWide, 1e-6);
    EXPECT_NEAR(rules[k]->x2, 0.93 * kLetterWide, 1e-6);
  }
  // Row 25 is closed by the box alone.
  const CanvasOp* last = TextOp(canvas, "run 24");
  int boxes = 0;
  for (const CanvasOp& op : canvas.Ops()) {
    if (op.kind != CanvasOp::Rectangle) continue;
    ++boxes;
    EXPECT_GT(op.y2, last->y + lineHeight);
  }
  EXPECT_EQ(boxes, 2);
}

TEST(HistoryPrintout, HeaderNamesTheLogTheEngineAndTheTrimmedComment) {
  HistoryPrintFixture f(3);
  RecordingCanvas canvas(kLetterWide, kLetterHigh);
  f.prompter.inputs = {std::string("  warm day  ")};
  f.Print(canvas, 25);
  const std::vector<std::string> texts = canvas.Texts();
  const std::vector<std::string> head(texts.begin() + 1, texts.begin() + 9);
  EXPECT_EQ(head, (std::vector<std::string>{
                      "Velmora Pro v3.3 ", "Date: 04-20-2006", "Eng: A Very Long Engine",
                      "Time: 2:05:09 pm", "Test History", "Page: 1", "Report Comment:  warm day",
                      "Log of Most Recent Test Results plus Saved Tests Results (if any)"}));
  EXPECT_NEAR(TextOp(canvas, "Date: 04-20-2006")->y, 0.04 * kLetterHigh, 1e-6);
}

TEST(HistoryPrintout, YesOrAnEmptyCommentPrintsNothing) {
  {
    HistoryPrintFixture f;
    RecordingCanvas canvas(kLetterHigh, kLetterWide);
    f.prompter.answers = {Answer::Yes};
    EXPECT_EQ(f.Print(canvas), PrintOutcome::NotStarted);
    EXPECT_TRUE(canvas.Ops().empty());
    EXPECT_FALSE(canvas.Finished());
    EXPECT_TRUE(f.prompter.inputPrompts.empty());
  }
  for (const std::optional<std::string>& answer :
       {std::optional<std::string>(), std::optional<std::string>("")}) {
    HistoryPrintFixture f;
    RecordingCanvas canvas(kLetterWide, kLetterHigh);
    f.prompter.inputs = {answer};
    EXPECT_EQ(f.Print(canvas), PrintOutcome::Abandoned);
    EXPECT_TRUE(canvas.Ops().empty());
    EXPECT_FALSE(canvas.Finished());
  }
}

TEST(HistoryPrintout, ATitleWiderThanThePageAllowsIsCutAtItsColumn) {
  HistoryPrintFixture f(2);
  f.index.HistoryTitles[0] = std::string(300, 'T');
  f.index.HistoryTitles[1] = "short title   ";
  RecordingCanvas canvas(kLetterWide, kLetterHigh);
  f.prompter.inputs = {std::string(" ")};
  f.Print(canvas, 25);
  const CanvasOp* cut = nullptr;
  for (const CanvasOp& op : canvas.Ops())
    if (op.kind == CanvasOp::Text && op.text.rfind("TTT", 0) == 0) cut = &op;
  ASSERT_TRUE(cut);
  EXPECT_LT(cut->text.size(), 300u);
  EXPECT_GT(cut->text.size(), 10u);
  // It ends before the next column, where the other test's texts start too.
  const std::vector<const CanvasOp*> row = LineTexts(canvas, cut->text);
  ASSERT_GE(row.size(), 2u);
  EXPECT_LT(RightEnd(*cut), row[1]->x);
  EXPECT_EQ(LineTexts(canvas, "short title")[1]->x, row[1]->x);
}

TEST(HistoryPrintout, APrinterThatDoesNotStartIsReported) {
  HistoryPrintFixture f(2);
  RecordingCanvas canvas(kLetterWide, kLetterHigh);
  canvas.FailToStart();
  f.prompter.inputs = {std::string(" ")};
  EXPECT_EQ(f.Print(canvas, 25), PrintOutcome::PrinterFailed);
}

}  // namespace
}  // namespace vm
