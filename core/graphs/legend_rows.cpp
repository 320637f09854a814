// The legend's rows for the keyboard; see legend_rows.h.
#include "graphs/legend_rows.h"

#include <algorithm>

#include "graphs/hidden_lines.h"

namespace vm {

std::vector<LegendRowView> LegendRows(const LegendDrawing& legend, const GraphState& state) {
  const int count = std::clamp(state.GraphLineCount, 0, kSetTableSize);
  std::vector<LegendRowView> rows;
  rows.reserve(static_cast<std::size_t>(count));
  for (int n = 1; n <= count; ++n) {
    LegendRowView row;
    row.name = legend.rowNames[n];
    // Each test shows the same names: the test tells them apart.
    if (state.GraphTestCount > 1 && !legend.rowTests[n].empty())
      row.name += ", " + legend.rowTests[n];
    row.hidden = LineHidden(state, n);
    rows.push_back(std::move(row));
  }
  return rows;
}

int StepLegendRow(int row, int count, LegendStep step) {
  if (count <= 0) return 0;
  // A row gone with a shorter legend stands at its end.
  row = std::min(row, count);
  switch (step) {
    case LegendStep::First:
      return 1;
    case LegendStep::Last:
      return count;
    case LegendStep::Previous:
      return std::max(1, row - 1);
    case LegendStep::Next:
      return std::clamp(row + 1, 1, count);
  }
  return row;
}

}  // namespace vm
