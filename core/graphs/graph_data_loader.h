#pragma once
// The graph loader: from the graph state and the sources (the results
// grid, the cycle-data file, the saved tests of the library and the
// history log) to the graph's sets of points, with the names, titles and
// data range the axes and the legend show. The graph window calls it on
// every activation and after every change of what is graphed; then, when
// it reports Loaded, it draws the axes and the legend again.
#include "graphs/graph_plot.h"
#include "graphs/graph_state.h"
#include "results/results_context.h"

namespace vm {

enum class GraphLoadOutcome {
  // New sets in `plot`; names, titles, data range and the per-set tables of
  // the state are those of the new sets.
  Loaded,
  // Nothing to graph ("No graphs selected." was shown): `plot` and the
  // names are those of the previous graph.
  NoGraphs,
};

// Loads the sets of the graph `state` asks for into `plot`. Messages (the
// line limit, nothing to graph, a saved test that can not be graphed) go
// through the Prompter. A saved test whose files are missing, damaged or
// too short gets all its points flagged missing and one message naming its
// file; nothing is read past the end of a file.
GraphLoadOutcome LoadGraphData(const ResultsContext& context, GraphState& state, GraphPlot& plot);

// The graphed value of results row 37's text: 3 for "&", else 1 for "IN",
// else 2 for "EX", else 0.
int ValveEventWordValue(const std::string& text);

inline constexpr int kValveEventWordRow = 37;

}  // namespace vm
