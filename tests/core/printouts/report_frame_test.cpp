// The report frame on the recording canvas: header texts, margins, rules,
// the report comment and abandoning a report.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "report_fixture.h"

namespace vm {
namespace {

using testing::ReportFixture;

// The queued input answers the comment prompt, so it must be in place before Print runs.
TEST(ReportFrame, HeaderCarriesProgramDateEngineSectionPageAndComment) {
  ReportFixture f;
  f.settings.EngineFileName = "A Very Long Engine Name For Racing.QRV";
  f.settings.TitleComments = {"Shop One", "Dyno Two"};
  f.options.RequestReportComment = true;
  f.prompter.inputs.push_back("warm day");
  ASSERT_EQ(f.Print(), PrintOutcome::Printed);
  const std::vector<std::string> page = f.canvas.Texts(1);
  // The page's first text is not part of this check; the ten after it are compared in the order
  // they were drawn.
  const std::vector<std::string> head(page.begin() + 1, page.begin() + 11);
  // Texts too wide for the room before the title comments are cut there,
  // and show it (at 12 points a character is 144 twips wide here).
  EXPECT_EQ(head, (std::vector<std::string>{
                      "Velmora Pro v3.3", "Date: 04-20-2006", "Eng: A Very Long E...", "Shop One",
                      "Time: 2:05:09 pm", "Calculated Test Re...", "Dyno Two", "Page: 1",
                      "Report Comment:  warm day", "Projected Performance"}));
  // Only 12-point texts at the left margin are measured. A cut text of 21 characters ends at 734.4
  // + 21 * 144 = 3758.4, short of the 3916.8 where the room ends. The position is compared
  // exactly, so a text drawn at a slightly different x would be passed over, not failed.
  for (const CanvasOp& op : f.canvas.Ops()) {
    if (op.kind == CanvasOp::Text && op.x == 0.06 * 12240 && op.size == 12) {
      EXPECT_LT(op.x + op.text.size() * 144.0, 0.32 * 12240) << op.text;
    }
  }
  const CanvasOp& title = f.canvas.Ops()[1];
  EXPECT_DOUBLE_EQ(title.x, 0.06 * 12240);
  EXPECT_DOUBLE_EQ(title.y, 0.02 * 15840);
  EXPECT_EQ(title.size, 12);
  EXPECT_TRUE(f.canvas.Finished());
}

// Printed() compares whole texts, so the two leading blanks alone tell the plain report's comment
// from the dot matrix one.
TEST(ReportFrame, DotMatrixNarrowsTheMarginAndDropsTheCommentIndent) {
  ReportFixture f;
  f.options.DotMatrix = true;
  f.options.IncludeEngineComments = true;
  f.sources.EngineComment = "Built for the street";
  f.Print();
  EXPECT_DOUBLE_EQ(f.canvas.Ops()[1].x, 0.03 * 12240);
  EXPECT_TRUE(f.Printed("Built for the street"));

  ReportFixture plain;
  plain.options.IncludeEngineComments = true;
  plain.sources.EngineComment = "Built for the street";
  plain.Print();
  EXPECT_TRUE(plain.Printed("  Built for the street"));
}

TEST(ReportFrame, CommentsWrapAt75CharactersAndCutAWordWithoutBlanks) {
  ReportFixture f;
  f.options.IncludeEngineComments = true;
  // Dot matrix mode keeps the indent out of the texts, so they can be compared with the bare
  // words. Of the 80 w's, 75 fill the first line and 5 carry over to stand before "tail".
  f.options.DotMatrix = true;
  f.sources.EngineComment = std::string(80, 'w') + " tail\r\nnext line\r\n";
  f.Print();
  EXPECT_TRUE(f.Printed(std::string(75, 'w')));
  EXPECT_TRUE(f.Printed("wwwww tail"));
  EXPECT_TRUE(f.Printed("next line"));
}

// A report comment too long for the frame goes on on the next line at the
// margin; none of it is lost.
TEST(ReportFrame, ALongReportCommentIsPrintedWhole) {
  ReportFixture f;
  f.options.RequestReportComment = true;
  std::string comment;
  for (int word = 0; word < 30; ++word) comment += "word" + std::to_string(word) + " ";
  comment += "end";
  f.prompter.inputs.push_back(comment);
  ASSERT_EQ(f.Print(), PrintOutcome::Printed);
  const std::vector<CanvasOp>& ops = f.canvas.Ops();
  const auto first = std::find_if(ops.begin(), ops.end(), [](const CanvasOp& op) {
    return op.kind == CanvasOp::Text && op.text.rfind("Report Comment:  ", 0) == 0;
  });
  ASSERT_NE(first, ops.end());
  const std::string expected = "Report Comment:  " + comment;
  std::string printed = first->text;
  // Gathers the continuation lines, which share the first line's x. The length test ends the loop
  // once the comment is complete, so later text at the same margin isn't added. Each line is
  // joined with the one blank the wrap took out; a lost word would make the final comparison fail.
  for (auto op = first + 1; op != ops.end() && op->kind == CanvasOp::Text && op->x == first->x &&
                            printed.size() < expected.size();
       ++op) {
    EXPECT_GT(op->y, first->y);
    printed += " " + op->text;
  }
  EXPECT_GT(printed.size(), first->text.size());  // it took more than one line
  EXPECT_EQ(printed, expected);
}

// Blank input and a cancelled prompt are different answers: blanks still print the report, only
// without the comment line, while nullopt abandons it and leaves no drawing behind.
TEST(ReportFrame, BlankCommentPrintsNoCommentLineAndCancelLeavesNothing) {
  ReportFixture blank;
  blank.options.RequestReportComment = true;
  blank.prompter.inputs.push_back("   ");
  ASSERT_EQ(blank.Print(), PrintOutcome::Printed);
  for (const std::string& text : blank.canvas.Texts())
    EXPECT_EQ(text.rfind("Report Comment", 0), std::string::npos);

  ReportFixture cancelled;
  cancelled.options.RequestReportComment = true;
  cancelled.prompter.inputs.push_back(std::nullopt);
  EXPECT_EQ(cancelled.Print(), PrintOutcome::Abandoned);
  EXPECT_TRUE(cancelled.canvas.Ops().empty());
  EXPECT_FALSE(cancelled.canvas.Finished());
}

// The question is whether to stop, so No is the answer that prints. Started() shows that the
// question comes before the document is opened: after Yes or Cancel there is nothing to discard.
TEST(ReportFrame, ALandscapePageAsksFirstAndYesOrCancelPrintsNothing) {
  for (Answer answer : {Answer::Yes, Answer::Cancel, Answer::No}) {
    ReportFixture f;
    f.canvas = RecordingCanvas(15840, 12240);
    f.prompter.answers.push_back(answer);
    const PrintOutcome outcome = f.Print();
    ASSERT_EQ(f.prompter.shown.size(), 1u);
    EXPECT_EQ(f.prompter.shown[0].title, "Stop Printing ?");
    EXPECT_EQ(outcome == PrintOutcome::Printed, answer == Answer::No);
    EXPECT_EQ(f.canvas.Started(), answer == Answer::No);
  }
}

TEST(ReportFrame, RulesSpanTheBoxAndThePageClosesWithTwoRectangles) {
  ReportFixture f;
  f.Print();
  int rectangles = 0;
  for (const CanvasOp& op : f.canvas.Ops()) {
    // Equal y values pick out the horizontal rules; vertical dividers are left out, as they have
    // no width to check.
    if (op.kind == CanvasOp::Line && op.y == op.y2) {
      EXPECT_DOUBLE_EQ(op.x, 0.05 * 12240);
      EXPECT_DOUBLE_EQ(op.x2, 0.93 * 12240);
    }
    // Rectangles are counted over the whole document, not page by page.
    if (op.kind == CanvasOp::Rectangle) ++rectangles;
  }
  EXPECT_EQ(rectangles, 2);
}

// A failed start has its own outcome, apart from Abandoned, which a cancelled prompt gives.
TEST(ReportFrame, APrinterThatCannotStartIsReportedAsSuch) {
  ReportFixture f;
  f.canvas.FailToStart();
  EXPECT_EQ(f.Print(), PrintOutcome::PrinterFailed);
}

// Drives the frame directly, without a report. The limit is 0.8 * 15840 = 12672: a position
// exactly on it stays on page 1, and one twip further starts page 2, which raises PageNumber and
// repeats the header with the section title as its last text.
TEST(ReportFrame, SpecsPagesBreakOnlyBelowTheFillFraction) {
  RecordingCanvas canvas;
  ReportFrameSettings settings;
  ReportFrame frame(canvas, settings);
  frame.PageSectionName = "Engine Input Specs";
  frame.PrintPageHeader();
  frame.PageFillFraction = 0.8;
  canvas.SetY(0.8 * 15840);
  frame.CheckSpecsPageRoom();
  EXPECT_EQ(canvas.Pages(), 1);
  canvas.SetY(0.8 * 15840 + 1);
  frame.CheckSpecsPageRoom();
  EXPECT_EQ(canvas.Pages(), 2);
  EXPECT_EQ(frame.PageNumber, 2);
  const std::vector<std::string> second = canvas.Texts(2);
  EXPECT_EQ(second.back(), "Engine Input Specs");
  // The double rule above the title, none under it.
  int lines = 0;
  for (const CanvasOp& op : canvas.Ops())
    if (op.page == 2 && op.kind == CanvasOp::Line) ++lines;
  EXPECT_EQ(lines, 2);
}

}  // namespace
}  // namespace vm
