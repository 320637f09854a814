#pragma once
// The printed graph comments' logic: per data set the test and engine
// comments, the one graph comment, the three choices of what prints, and
// the data set's title, standard or the user's own. Every edit is stored at
// once; the engine comment of the current results is the current engine's
// own comment.
#include <string>

#include "graphs/graph_state.h"
#include "results/results_context.h"

namespace vm {

// On opening: data set 1's engine comment is the current engine's comment
// while its results are graphed, else blank.
void LoadGraphComments(const ResultsContext& context, GraphState& state);

// " 3 Graph Data Sets  ".
std::string DataSetsCaption(int count);

// Data sets the window offers: every test of the graph the tables hold.
int OfferedDataSets(const GraphState& state);

// The title box of data set `set` (0-based): the user's title when titles
// are the user's and it is not blank, else the standard one in lower case,
// as the legend shows it.
std::string DataSetTitle(const GraphState& state, int set);

std::string TestComment(const GraphState& state, int set);
std::string EngineComment(const GraphState& state, int set);

void EditTestComment(GraphState& state, int set, const std::string& text);
// Set 0 of the current results also changes the engine's comment and the
// main window's comment box.
void EditEngineComment(const ResultsContext& context, GraphState& state, int set,
                       const std::string& text);
void EditDataSetTitle(GraphState& state, int set, const std::string& text);

extern const char* const kStandardTitlesFixedMessage;

}  // namespace vm
