// Hidden graph lines; see hidden_lines.h.
#include "graphs/hidden_lines.h"

#include <cmath>

namespace vm {

namespace {

// A line must fit both the fixed tables of the window fields and the sets the plot holds, as
// callers index both with it.
bool ValidLine(const GraphPlot& plot, int line) {
  return line >= 1 && line <= kSetTableSize && line <= static_cast<int>(plot.sets.size());
}

}  // namespace

int RealPointCount(const GraphPlot& plot, GraphState& state, int line) {
  if (!ValidLine(plot, line)) return 0;
  int& count = state.window.LinePointCounts[line - 1];
  // A count of -1 means not counted yet. Counting after the line was hidden would take its real
  // points for filler, so the stored value is used from then on.
  if (count != -1) return count;
  const std::vector<GraphPoint>& points = plot.sets[line - 1].points;
  const int n = static_cast<int>(points.size());
  count = n;
  // The search runs from the end, so gaps inside the line still count: with points 2, 4 and 5 of
  // five missing, the count is 3.
  for (int k = n; k >= 1; --k) {
    if (!points[k - 1].missing) {
      count = k;
      break;
    }
  }
  return count;
}

bool LineHidden(const GraphState& state, int line) {
  return line >= 1 && line <= kSetTableSize && state.window.HiddenLines[line - 1] != 0 &&
         state.HideLinesMode != 0;
}

// The line must exist in the plot; both callers here check that with ValidLine first.
void SetLinePointsHidden(GraphPlot& plot, GraphState& state, int line, bool hidden) {
  const int count = RealPointCount(plot, state, line);
  std::vector<GraphPoint>& points = plot.sets[line - 1].points;
  for (int k = 0; k < count && k < static_cast<int>(points.size()); ++k) points[k].missing = hidden;
}

bool SetHiddenLines(GraphPlot& plot, GraphState& state, int mode) {
  state.HideLinesMode = mode;
  bool marked = false;
  for (int line = 1; ValidLine(plot, line); ++line) {
    if (state.window.HiddenLines[line - 1] != 1) continue;
    SetLinePointsHidden(plot, state, line, mode == 1);
    marked = true;
  }
  return marked;
}

void ToggleHiddenLine(GraphPlot& plot, GraphState& state, int line) {
  // The mode and marks change before the line is checked, so a new selection starts even when the
  // line is not valid.
  if (state.HideLinesMode == 0) {
    state.HideLinesMode = 1;
    state.window.HiddenLines.fill(0);
  }
  if (!ValidLine(plot, line)) return;
  int& mark = state.window.HiddenLines[line - 1];
  mark = mark == 1 ? 0 : 1;
  SetLinePointsHidden(plot, state, line, mark == 1);
}

int LegendRowAt(const std::array<int, kSetTableSize + 1>& rowY, int rowStep, int lineCount,
                double y) {
  // A row step of 30 gives 15, and a press exactly 15 units from the middle misses the row.
  const double half = std::nearbyint(rowStep * 0.5);
  for (int n = 1; n <= lineCount && n <= kSetTableSize; ++n) {
    if (std::fabs(rowY[n] - y) < half) return n;
  }
  return 0;
}

}  // namespace vm
