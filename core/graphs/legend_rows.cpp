// The legend's rows for the keyboard; see legend_rows.h.
#include "graphs/legend_rows.h"

#include <algorithm>
#include <cctype>

#include "graphs/hidden_lines.h"

namespace vm {

// Pairs each legend row's name with its hidden mark, and moves a 1-based row number through the
// rows by a step or a typed letter. The moving functions keep no state: the caller passes in the
// row it stands on, 0 for none, and gets the new one back.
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

int LegendRowByLetter(const std::vector<LegendRowView>& rows, int row, char letter) {
  const auto count = static_cast<int>(rows.size());
  const auto lower = [](char c) {
    // The cast is needed because tolower is undefined for negative values other than EOF, and a
    // plain char above 127 may be negative.
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  };
  const auto begins = [&](int n) {
    const std::string& name = rows[static_cast<std::size_t>(n - 1)].name;
    const std::size_t first = name.find_first_not_of(' ');
    return first != std::string::npos && lower(name[first]) == lower(letter);
  };
  const int from = std::clamp(row, 0, count);
  for (int step = 1; step <= count; ++step) {
    // Counting starts one past from and wraps: with 5 rows and from 4 it tries 5, 1, 2, 3 and,
    // last, 4 itself.
    const int n = (from + step - 1) % count + 1;
    if (begins(n)) return n;
  }
  return row;
}

}  // namespace vm
