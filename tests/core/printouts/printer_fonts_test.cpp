// Font choice by kind and preference, with this system's stand-ins, and
// the wrapping of free text into one or two printed columns.
#include "printouts/printer_fonts.h"

#include <gtest/gtest.h>

#include "printouts/recording_canvas.h"

namespace vm {
namespace {

// `fixed` selects which of the two font functions the case runs, and `choice` is the preference
// handed to it.
struct FontCase {
  std::vector<std::string> fonts;
  bool fixed;
  int choice;
  std::string expected;
};

class FontChoice : public ::testing::TestWithParam<FontCase> {};

// The fixed-font call also hands the chosen name back through `name`, so that is checked besides
// the canvas. The proportional call has no such argument.
TEST_P(FontChoice, PicksTheFirstInstalledFontOfTheFirstKindInOrder) {
  const FontCase& c = GetParam();
  RecordingCanvas canvas(12240, 15840, c.fonts);
  // A font set beforehand makes "nothing chosen" visible: with no proportional match the canvas
  // must still say "Before".
  canvas.SetFontName("Before");
  std::string name = "Before";
  if (c.fixed) {
    SelectPrinterFixedFont(canvas, c.choice, name);
    EXPECT_EQ(name, c.expected);
  } else {
    SelectPrinterPropFont(canvas, c.choice);
  }
  EXPECT_EQ(canvas.FontName(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, FontChoice,
    ::testing::Values(
        FontCase{{"Arial", "Courier New"}, true, 0, "Courier New"},
        FontCase{{"courier", "Fixedsys"}, true, 0, "Fixedsys"},  // letter case counts
        FontCase{{"New Courier", "Terminal"}, true, 0, "Terminal"},
        FontCase{{"Courier New", "Terminal"}, true, 2, "Terminal"},
        FontCase{{"Courier New", "Big System"}, true, 3, "Big System"},
        FontCase{{"Courier New", "Fixedsys"}, true, 4, "Courier New"},
        FontCase{{"Liberation Mono", "Courier New"}, true, 0, "Courier New"},
        FontCase{{"Liberation Sans", "Liberation Mono"}, true, 1, "Liberation Mono"},
        FontCase{{"Liberation Sans"}, true, 0, "Monospace"}, FontCase{{}, true, 0, "Monospace"},
        FontCase{{"MS Sans Serif", "Arial"}, false, 0, "Arial"},
        FontCase{{"MS Sans Serif", "Times New Roman"}, false, 0, "MS Sans Serif"},
        FontCase{{"Arial", "MSSans"}, false, 1, "MSSans"},
        FontCase{{"Arial", "Univers 55"}, false, 2, "Univers 55"},
        FontCase{{"Arial", "Times New Roman PS"}, false, 3, "Times New Roman PS"},
        FontCase{{"Liberation Serif", "Liberation Sans"}, false, 1, "Liberation Sans"},
        FontCase{{"Liberation Serif", "Liberation Sans"}, false, 3, "Liberation Serif"},
        FontCase{{"Liberation Mono"}, false, 0, "Before"}, FontCase{{}, false, 0, "Before"}));

// At size 10 "Xx" is 240 twips wide: a width of 2609 gives 20 characters a
// line, and a line of up to 9 characters fits in a column of two.
constexpr double kWidth = 2609;

// `count` starts at 1 because it is also passed into the first call; `rows` is what that call
// leaves in its mode argument.
struct Wrapped {
  std::vector<std::string> texts;
  int count = 1;
  int rows = 0;
};

// Wraps twice on one canvas: mode 1 measures and returns the row count through `mode`, then mode 0
// prints. The texts are read after both passes, so a measuring pass that printed would show up as
// doubled lines. The copy keeps the second pass on the text as given.
Wrapped Wrap(std::string text, int graphWidthChoice = 0) {
  RecordingCanvas canvas;
  Wrapped result;
  int mode = 1;
  std::string copy = text;
  WrapTextForPrinter(canvas, copy, kWidth, result.count, mode, graphWidthChoice);
  result.rows = mode;
  int count = 1;
  mode = 0;
  WrapTextForPrinter(canvas, text, kWidth, count, mode, graphWidthChoice);
  result.texts = canvas.Texts();
  return result;
}

// Mode 0 is the printing pass, so the empty canvas means that blanks were skipped, not merely
// measured. Both in-out arguments must come back as they went in.
TEST(WrapTextForPrinter, BlankTextChangesNothingAndPrintsNothing) {
  RecordingCanvas canvas;
  std::string text = "    ";
  int count = 1, mode = 0;
  WrapTextForPrinter(canvas, text, kWidth, count, mode, 0);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(mode, 0);
  EXPECT_TRUE(canvas.Ops().empty());
}

TEST(WrapTextForPrinter, BreaksAtBlanksAndCutsAWordLongerThanALine) {
  EXPECT_EQ(Wrap("\tHello world again").texts, std::vector<std::string>{"Hello world again"});
  // Four words with their blanks take 19 of the 20 characters; the fifth would need 24, so it
  // moves down whole.
  EXPECT_EQ(Wrap("aaaa bbbb cccc dddd eeee").texts,
            (std::vector<std::string>{"aaaa bbbb cccc dddd", "eeee"}));
  EXPECT_EQ(Wrap("ABCDEFGHIJKLMNOPQRSTUVWXY").texts,
            (std::vector<std::string>{"ABCDEFGHIJKLMNOPQRST", "UVWXY"}));
}

TEST(WrapTextForPrinter, LineEndsMakeLinesAndEmptyLinesPrintNothing) {
  const Wrapped w = Wrap("first line\r\n\r\nsecond line");
  EXPECT_EQ(w.texts, (std::vector<std::string>{"first line", "second line"}));
  EXPECT_EQ(w.count, 2);
}

// The columns fill downwards but print row by row. Four lines make two rows, printed as a c, then
// b d. Five make three rows, the odd one staying in the left column: a d, b e, c.
TEST(WrapTextForPrinter, ShortLinesPrintInTwoColumns) {
  const Wrapped four = Wrap("a\r\nb\r\nc\r\nd");
  EXPECT_EQ(four.rows, 2);
  EXPECT_EQ(four.count, 4);
  EXPECT_EQ(four.texts, (std::vector<std::string>{"a", "c", "b", "d"}));
  const Wrapped five = Wrap("a\r\nb\r\nc\r\nd\r\ne");
  EXPECT_EQ(five.rows, 3);
  EXPECT_EQ(five.texts, (std::vector<std::string>{"a", "d", "b", "e", "c"}));

  RecordingCanvas canvas;
  std::string text = "a\r\nb";
  int count = 1, mode = 0;
  WrapTextForPrinter(canvas, text, kWidth, count, mode, 0);
  ASSERT_EQ(canvas.Ops().size(), 2u);
  EXPECT_DOUBLE_EQ(canvas.Ops()[0].x, 0.07 * kWidth);
  EXPECT_DOUBLE_EQ(canvas.Ops()[1].x, 0.52 * kWidth);
  EXPECT_DOUBLE_EQ(canvas.Ops()[1].y, canvas.Ops()[0].y);
}

// The word has no blanks, so the first printed text is exactly one line long: 20 characters with
// choice 7, the same as with 0 above, and 14 with choice 1.
TEST(WrapTextForPrinter, GraphWidthChoiceScalesTheLineLength) {
  const std::string word(30, 'x');
  EXPECT_EQ(Wrap(word, 7).texts.front().size(), 20u);
  EXPECT_EQ(Wrap(word, 1).texts.front().size(), 14u);
}

}  // namespace
}  // namespace vm
