#pragma once
// The plan of the plot's axes, made before anything is drawn: the graph
// type and the per-set line patterns or widths from the line style, the
// limits to show (full view, a pending shift or zoom step of the toolbar,
// or the zoom window), the scale and label format of each axis, the
// value-axis title with its size, the grid, and the text colour. The
// plan checks its numbers first, so drawing never meets a bad one.
#include <string>
#include <vector>

#include "graphs/graph_state.h"

namespace vm {

struct ConfigData;

enum class GraphType { Lines, ThickLines, Area, Bar, Tape, Area3D };
enum class GridStyle { Standard, Fine, None };

struct AxisPlanAxis {
  double max = 0;  // data units
  double min = 0;
  double step = 0;     // between two major ticks; 0 until the axis is scaled
  std::string format;  // tick label mask: "####0", "#####.0", ".000", ".00000"
  // Texts of ticks 0, 1, ... on a crank-degree axis with TDC marks; else empty.
  std::vector<std::string> tickLabels;

  bool Scaled() const { return step > 0 && max > min; }
  // Major divisions between min and max.
  int Divisions() const;
};

struct AxisPlan {
  GraphType type = GraphType::Lines;
  // Per set (index m - 1): the dash pattern 0..4 of thin lines, or the
  // width in line-thickness units (2, 4, 6) of thick lines; 0 otherwise.
  std::vector<int> setPatterns;
  bool dashed = false;  // dash patterns in force (black and white print)
  bool filled = false;  // area and 3-D area
  AxisPlanAxis value;
  AxisPlanAxis x;
  std::string title;    // value-axis title
  int titleSize = 170;  // font size in view units: 140 for titles over 40 characters
  GridStyle grid = GridStyle::Standard;
  int backColor = 0;  // colour numbers
  int textColor = 15;
};

// Label format of an axis showing the span `span`.
std::string AxisLabelFormat(double span);

// Plans the axes for the graph `state` holds, from the axes `shown` now (a
// shift or zoom step moves them; an axis whose new span is under 1 % of
// its data span keeps them). Writes the text colour to the configuration
// and raises a thick-line thickness below 2 to 2. Returns false with the
// reason in `error` when the numbers can not be drawn; `plan` then keeps
// the axes shown.
bool MakeAxisPlan(const GraphState& state, ConfigData& config, const AxisPlan& shown,
                  AxisPlan& plan, std::string& error);

}  // namespace vm
