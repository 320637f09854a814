#pragma once
// The graph cursor: a vertical line at an X on the plot and, for every
// graph line, its value there (the point's own value, or interpolated
// between the two points around the cursor), formatted to suit the line's
// multiplier and the value axis; "@" when the line has no value at that X.
// Also the point-by-point step of the cursor and the cursor band at the
// top of the legend strip. Nothing here draws; points are 1-based.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "graphs/graph_plot.h"
#include "graphs/graph_state.h"
#include "graphs/plot_layout.h"

namespace vm {

struct GraphCursor {
  double x = 0;  // data units of the X axis
  // Per set number m (index m): the line's point nearest to the cursor,
  // where the next step starts its search, and its readout text.
  std::array<int, kSetTableSize + 1> pointIndex{};
  std::array<std::string, kSetTableSize + 1> valueTexts;
};

// The readout of one line: the plotted value divided by the multiplier
// written in the line's name (" x .001"), formatted for that multiplier
// and the value axis's label format, then three blanks.
std::string CursorReadoutText(double plottedValue, std::string_view lineName,
                              std::string_view yLabelFormat);

// Fills every line's point index and readout for the cursor at cursor.x,
// each line's search starting at point `start`, which carries on from line
// to line as the search moves it.
void ReadCursorValues(const GraphPlot& plot, const GraphState& state, std::string_view yLabelFormat,
                      GraphCursor& cursor, int& start);

enum class CursorDirection { Left, Right };

// One step of the cursor to the nearest visible point on that side inside
// the X limits shown (xMin..xMax); a fast step first jumps a fifth of the
// shown span. Answers the winning point's index, with cursor.x moved to
// it, or nothing, with cursor.x as it was (the caller beeps).
std::optional<int> StepCursor(const GraphPlot& plot, const GraphState& state, double xMin,
                              double xMax, CursorDirection direction, bool fast,
                              GraphCursor& cursor);

// The cursor placed on point `point` of set `set` (a click on the plot);
// the readout is filled. False when there is no such point.
bool PlaceCursorOnPoint(const GraphPlot& plot, const GraphState& state,
                        std::string_view yLabelFormat, int set, int point, GraphCursor& cursor);

// Where the cursor switch puts the cursor: the first real point, in line
// order, strictly inside the limits shown; its set number and index.
struct GraphPointRef {
  int set = 0;
  int point = 0;
};
std::optional<GraphPointRef> FirstVisiblePoint(const GraphPlot& plot, const GraphState& state,
                                               double xMin, double xMax, double valueMin,
                                               double valueMax);

// The point a press on the plot hits: the real point nearest to
// (viewX, viewY) on the plot's view, no farther than xReach across and
// valueReach up or down (view units), and inside the limits of `layout`;
// on a tie the line first in line order wins. Nothing when the press misses
// every point, and it then starts a zoom box instead.
std::optional<GraphPointRef> PointAtPress(const GraphPlot& plot, const GraphState& state,
                                          const PlotLayout& layout, double viewX, double viewY,
                                          double xReach, double valueReach);

// A left press in the legend strip at (x, y) in its view units, while the
// cursor is on: the band along its top steps the cursor or turns it off.
enum class LegendBandAction { NotBand, StepLeft, StepRight, CursorOff, Nothing };
LegendBandAction LegendBandActionAt(double x, double y, bool cursorOn);

}  // namespace vm
