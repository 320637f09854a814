#pragma once
// Which tests a graph shows, in loading order, and what each is called:
// the current results, the steps of a chain run, several RPMs of one run,
// or the current results with the tests of an overlay source (the "Last"
// test, the chosen entries of the common list, or the history entries
// marked for graphing). A saved test is named by its place only; a source
// line that names no test of the library or of the history log keeps its
// place in the graph with no test behind it.
#include <optional>
#include <string>
#include <vector>

#include "graphs/graph_state.h"
#include "results/results_context.h"
#include "results/test_location.h"

namespace vm {

enum class GraphTestKind { Current, ChainStep, Saved };

struct GraphTest {
  GraphTestKind kind = GraphTestKind::Current;
  // Current results on a cycle graph: the RPM asked for (0: CycleRpm).
  int wantedRpm = 0;
  // Saved tests: where the files are; nothing when the line named none.
  std::optional<TestLocation> location;
  // Saved tests: the results file as messages name it ("SAVEDDTA\T1.DAT").
  std::string fileText;
  // The set name before an RPM is added on cycle graphs.
  std::string name;
  // Saved tests on cycle graphs: the RPM asked for, as its source wrote it.
  std::string rpmText;
};

// The tests of the graph the state asks for (before the line limit),
// with the overlay source already decided in state.OverlayFromHistory.
std::vector<GraphTest> ChooseGraphTests(const ResultsContext& context, const GraphState& state);

// The current results' name on graphs whose overlays come from the history
// log: the results' title when it names them, else the newest entry's.
std::string CurrentHistoryName(const ResultsContext& context);

}  // namespace vm
