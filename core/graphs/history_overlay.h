#pragma once
// How the graph screen overlays the history log after the history window
// was opened to pick tests: the choice its graph commands leave behind.
#include "graphs/graph_state.h"

namespace vm {

enum class HistoryOverlay {
  MarkedTests,     // the current test and the entries marked for graphing
  CurrentOnly,     // the current test alone
  CurrentAndLast,  // the current test and the test "Last"
};

void ChooseHistoryOverlay(GraphState& state, HistoryOverlay overlay);

}  // namespace vm
