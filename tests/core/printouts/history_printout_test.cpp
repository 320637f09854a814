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

// The x of every text printed on the line of `text`, left to right.
std::vector<double> LineStarts(const RecordingCanvas& canvas, const std::string& text) {
  const CanvasOp* first = TextOp(canvas, text);
  std::vector<double> xs;
  if (!first) return xs;
  for (const CanvasOp& op : canvas.Ops())
    if (op.kind == CanvasOp::Text && op.y == first->y) xs.push_back(op.x);
  return xs;
}

std::vector<const CanvasOp*> TableRules(const RecordingCanvas& canvas, double below) {
  std::vector<const CanvasOp*> rules;
  for (const CanvasOp& op : canvas.Ops())
    if (op.kind == CanvasOp::Line && op.y == op.y2 && op.y > below) rules.push_back(&op);
  return rules;
}

TEST(HistoryPrintout, LandscapePrintsTwelveColumnsAtTheirStarts) {
  HistoryPrintFixture f;
  RecordingCanvas canvas(kLetterWide, kLetterHigh);
  f.prompter.inputs = {std::string(" ")};
  ASSERT_EQ(f.Print(canvas), PrintOutcome::Printed);
  EXPECT_EQ(f.prompter.shown.size(), 1u);  // the comment only
  EXPECT_TRUE(canvas.Finished());
  EXPECT_EQ(canvas.Pages(), 1);

  const std::vector<double> starts = {0.03, 0.21,  0.26,  0.37,  0.42,  0.51,
                                      0.56, 0.615, 0.665, 0.755, 0.805, 0.86};
  const std::vector<double> xs = LineStarts(canvas, "run 1");
  ASSERT_EQ(xs.size(), starts.size());
  for (std::size_t i = 0; i < xs.size(); ++i) EXPECT_NEAR(xs[i], starts[i] * kLetterWide, 1e-6);
  const std::vector<double> headings = LineStarts(canvas, "Test Title");
  EXPECT_EQ(headings.size(), 12u);
  EXPECT_TRUE(TextOp(canvas, "Graph Title"));
  EXPECT_FALSE(TextOp(canvas, "CycRPM"));

  // Dividers: six vertical lines from the title's rule to the box.
  std::vector<double> dividers;
  for (const CanvasOp& op : canvas.Ops())
    if (op.kind == CanvasOp::Line && op.x == op.x2) dividers.push_back(op.x / kLetterWide);
  const std::vector<double> expected = {0.205, 0.365, 0.415, 0.555, 0.66, 0.80};
  ASSERT_EQ(dividers.size(), expected.size());
  for (std::size_t i = 0; i < dividers.size(); ++i) EXPECT_NEAR(dividers[i], expected[i], 1e-9);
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

  const double s = 1.18 * kLetterHigh;
  const std::vector<double> starts = {0.045, 0.24,  0.29,  0.38,  0.43,
                                      0.485, 0.535, 0.625, 0.675, 0.73};
  const std::vector<double> xs = LineStarts(canvas, "run 1");
  ASSERT_EQ(xs.size(), starts.size());
  for (std::size_t i = 0; i < xs.size(); ++i) EXPECT_NEAR(xs[i], starts[i] * s, 1e-6);
  EXPECT_FALSE(TextOp(canvas, "Graph Title"));
  EXPECT_FALSE(TextOp(canvas, "g1"));
  // The header keeps its margin of the page width.
  EXPECT_NEAR(TextOp(canvas, "Test History")->x, 0.06 * kLetterHigh, 1e-6);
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

TEST(HistoryPrintout, ATitleWiderThanItsColumnIsCut) {
  HistoryPrintFixture f(2);
  f.index.HistoryTitles[0] = std::string(30, 'T');
  f.index.HistoryTitles[1] = "short title   ";
  RecordingCanvas canvas(kLetterWide, kLetterHigh);
  f.prompter.inputs = {std::string(" ")};
  f.Print(canvas, 25);
  // 0.175 of the page: 2772 twips, 23 characters of 120.
  EXPECT_TRUE(TextOp(canvas, std::string(23, 'T')));
  EXPECT_TRUE(TextOp(canvas, "short title"));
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
