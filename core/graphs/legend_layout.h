#pragma once
// The legend strip beside the plot, laid out as a list of things to draw:
// a framed group per graphed test with its name, one row per graph line
// with the line's name in its colour (and its dash pattern when printing
// in black and white, its value at the cursor when the cursor is on), and
// the foot line with the X-axis caption and the cursor's X value. Sizes
// shrink with the number of rows and with long names; a text-width
// measure stands in for the fonts. Coordinates are legend view units
// (about 280 x 1000, y up); sizes are font sizes scaled with the view.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "graphs/graph_state.h"

namespace vm {

struct Preferences;

// Width of a text in view units at a font size, in the legend's font.
class LegendTextMeasure {
 public:
  virtual ~LegendTextMeasure() = default;
  virtual double Width(std::string_view text, double fontSize) const = 0;
};

struct LegendItem {
  enum class Kind { Text, Box, Line };
  Kind kind = Kind::Text;
  // Text: its start on the base line. Box: the bottom-left corner. Line:
  // its first end.
  double x = 0, y = 0;
  // Box: width and height. Line: its second end.
  double x2 = 0, y2 = 0;
  std::string text;
  int color = 0;  // colour number
  double fontSize = 100;
  int pattern = 0;        // dash pattern of a line
  bool emphasis = false;  // text drawn twice over: a line not hidden
  int line = 0;           // Text: the graph line (from 1) whose name it is; 0 for other texts
};

struct LegendInput {
  const GraphState* state = nullptr;
  const Preferences* prefs = nullptr;  // user colours
  int backColor = 0;
  int chainFlag = 0;
  // Per set (index m - 1): the colour number and dash pattern the plot holds.
  std::vector<int> setColors;
  std::vector<int> setPatterns;
  // The graph window's size, twips.
  double windowWidth = 9615;
  double windowHeight = 7230;
  // The cursor: its X value and per set (index m - 1) the readout text,
  // "@" for no value.
  double cursorX = 0;
  std::vector<std::string> cursorValueTexts;
  std::string xLabelFormat = "####0";
};

struct LegendDrawing {
  int backColor = 0;
  int textColor = 15;
  int fontSize = 100;  // of the rows before any shrinking
  int rowStep = 30;
  std::vector<LegendItem> items;
  // Middle of the row of set m (index m), for picking a line by a click.
  std::array<int, kSetTableSize + 1> rowY{};
  // The name row m shows and the title of the test whose frame holds it
  // (none on chain graphs, which have one title over all rows), whole and
  // without the frame's blanks: what a screen reader says of the row.
  std::array<std::string, kSetTableSize + 1> rowNames{};
  std::array<std::string, kSetTableSize + 1> rowTests{};
};

LegendDrawing MakeLegendLayout(const LegendInput& input, const LegendTextMeasure& measure);

// The cursor's crank angle against the dead centres: "(12 ATDC)",
// "( BDC)", "(90 BTDC)".
std::string DeadCentreText(double crankDegrees);

}  // namespace vm
