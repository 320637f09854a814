#pragma once
// The legend strip's rows as the keyboard and a screen reader meet them:
// the row the arrow keys step to, and what is said of each row, its line's
// name (with the test it belongs to when the graph shows several) and
// whether the line is hidden. Rows are numbered as the graph lines, from 1.
// The graph window's legend strip shows them; hidden_lines.h hides and
// shows the lines.
#include <string>
#include <vector>

#include "graphs/graph_state.h"
#include "graphs/legend_layout.h"

namespace vm {

struct LegendRowView {
  std::string name;     // "Tq lb-ft", or "Tq lb-ft, LAST" beside other tests
  bool hidden = false;  // off the plot by its mark
};

// One view per row of `legend`, the legend drawn for `state`, in order.
std::vector<LegendRowView> LegendRows(const LegendDrawing& legend, const GraphState& state);

enum class LegendStep { Previous, Next, First, Last };

// The row a step leads to from `row` among `count` rows. The ends stop it;
// from no row (0) both Next and Previous go to the first, and a row past
// the end (the legend has grown shorter) counts as the last. 0 when there
// is no row.
int StepLegendRow(int row, int count, LegendStep step);

// The row a typed letter leads to from `row`, as in every list: the next
// row after it whose name begins with the letter (either case, leading
// blanks passed over), round from the first row after the last; `row`
// itself when no other row begins so (0 when none at all does).
int LegendRowByLetter(const std::vector<LegendRowView>& rows, int row, char letter);

}  // namespace vm
