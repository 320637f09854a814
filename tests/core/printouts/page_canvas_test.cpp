// The page canvas: where text, lines and tabs leave the position, lazy
// pages, and a document that is abandoned leaving nothing.
#include <gtest/gtest.h>

#include "printouts/recording_canvas.h"

namespace vm {
namespace {

TEST(PageCanvas, PrintStaysOnTheLineAndPrintLineMovesOneLineDown) {
  RecordingCanvas canvas;
  canvas.SetFontSize(10);  // 120 twips a character, 240 a line
  canvas.SetX(100);
  canvas.SetY(50);
  canvas.Print("ab");
  EXPECT_DOUBLE_EQ(canvas.X(), 340);
  EXPECT_DOUBLE_EQ(canvas.Y(), 50);
  canvas.PrintLine("c");
  EXPECT_DOUBLE_EQ(canvas.X(), 0);
  EXPECT_DOUBLE_EQ(canvas.Y(), 290);
  ASSERT_EQ(canvas.Ops().size(), 2u);
  EXPECT_DOUBLE_EQ(canvas.Ops()[1].x, 340);
}

TEST(PageCanvas, TabGoesToACharacterCellAndBackwardsToTheNextLine) {
  RecordingCanvas canvas;
  canvas.SetFontSize(10);
  canvas.Print("abcdef");
  canvas.Tab(10);
  EXPECT_DOUBLE_EQ(canvas.X(), 9 * 120);
  EXPECT_DOUBLE_EQ(canvas.Y(), 0);
  canvas.Tab(3);
  EXPECT_DOUBLE_EQ(canvas.X(), 2 * 120);
  EXPECT_DOUBLE_EQ(canvas.Y(), 240);
}

TEST(PageCanvas, LinesAndRectanglesLeaveThePositionAtTheirSecondPoint) {
  RecordingCanvas canvas;
  canvas.Line(10, 20, 300, 40);
  EXPECT_DOUBLE_EQ(canvas.X(), 300);
  EXPECT_DOUBLE_EQ(canvas.Y(), 40);
  canvas.Rectangle(5, 5, 700, 800);
  EXPECT_DOUBLE_EQ(canvas.X(), 700);
  EXPECT_DOUBLE_EQ(canvas.Y(), 800);
}

// A header field cut where it would run into the next one shows the cut:
// it ends in the mark, inside its room, and neither a blank nor a point
// stands before the mark; a text that fits prints whole and unmarked.
TEST(PageCanvas, AFieldCutShortEndsInTheMark) {
  struct Case {
    const char* text;
    double right;  // 120 twips a character from x 0
    const char* printed;
  };
  const Case cases[] = {
      {"Eng File: [454 BB V8 Roots Blown.QRV]", 37 * 120, "Eng File: [454 BB V8 Roots Blown.QRV]"},
      {"Eng File: [454 BB V8 Roots Blown.QRV]", 36 * 120, "Eng File: [454 BB V8 Roots Blown..."},
      {"Eng File: [454 BB V8 Roots Blown.QRV]", 30 * 120, "Eng File: [454 BB V8 Roots..."},
      {"Eng File: [454 BB V8 Roots Blown.QRV]", 28 * 120, "Eng File: [454 BB V8 Root..."},
      {"", 10 * 120, ""},
  };
  for (const Case& c : cases) {
    RecordingCanvas canvas;
    canvas.SetFontSize(10);
    canvas.PrintUpTo(0, c.text, c.right);
    const std::vector<std::string> texts = canvas.Texts();
    EXPECT_EQ(texts.empty() ? "" : texts.front(), c.printed) << c.right;
    EXPECT_LE(canvas.X(), c.right) << c.right;
  }
}

TEST(PageCanvas, ANewPageRightBeforeTheEndAddsNone) {
  RecordingCanvas canvas;
  canvas.PrintLine("one");
  canvas.NewPage();
  canvas.PrintLine("two");
  canvas.NewPage();
  canvas.EndDoc();
  EXPECT_EQ(canvas.Pages(), 2);
  EXPECT_TRUE(canvas.Finished());
  EXPECT_EQ(canvas.Texts(2), std::vector<std::string>{"two"});
}

TEST(PageCanvas, AbandonLeavesNothingAndNothingDrawnOpensNoDocument) {
  RecordingCanvas drawn;
  drawn.PrintLine("one");
  drawn.AbandonDoc();
  EXPECT_TRUE(drawn.Discarded());
  EXPECT_TRUE(drawn.Ops().empty());
  EXPECT_FALSE(drawn.Finished());

  RecordingCanvas untouched;
  untouched.NewPage();
  untouched.EndDoc();
  EXPECT_FALSE(untouched.Started());
  EXPECT_EQ(untouched.Pages(), 0);
}

TEST(PageCanvas, APrinterThatCannotStartDrawsNothingAndSaysSo) {
  RecordingCanvas canvas;
  canvas.FailToStart();
  canvas.PrintLine("one");
  EXPECT_TRUE(canvas.Failed());
  EXPECT_TRUE(canvas.Ops().empty());
}

}  // namespace
}  // namespace vm
