// The printed graph comments; see graph_comments.h.
#include "graphs/graph_comments.h"

#include <algorithm>

#include "platform/number_forms.h"
#include "platform/text_case.h"
#include "platform/trim_blanks.h"

namespace vm {

// Supplies the titles and comments of the graph's data sets for viewing and editing, working
// directly on the tables of GraphState. Readers and editors share one range check against
// OfferedDataSets, so a set outside the loaded tests reads as blank and its edits are dropped.
// LoadGraphComments runs on opening, before set 0's engine comment is shown.
const char* const kStandardTitlesFixedMessage =
    "Standard Titles can not be changed.  Choose 'Alt Titles' to change these titles.";

namespace {

bool Offered(const GraphState& state, int set) { return set >= 0 && set < OfferedDataSets(state); }

}  // namespace

void LoadGraphComments(const ResultsContext& context, GraphState& state) {
  state.SetEngineComments[0] =
      context.shell.ResultsState == 1 ? context.engine.ComponentComments[0] : std::string();
}

std::string DataSetsCaption(int count) { return SignedText(count) + " Graph Data Sets  "; }

int OfferedDataSets(const GraphState& state) {
  // Clamped because a graph may hold more tests than the tables have places; an index that passes
  // Offered is therefore also valid for the arrays.
  return std::clamp(state.GraphTestCount, 0, kTestTableSize);
}

std::string DataSetTitle(const GraphState& state, int set) {
  if (!Offered(state, set)) return {};
  const std::string& own = state.NewSetNames[static_cast<std::size_t>(set)];
  // A title of blanks alone counts as not given, so clearing the box brings back the standard
  // title.
  if (state.UseNewTitlesFlag != 0 && !TrimBlanks(own).empty()) return own;
  return LowerCase(state.SetNames[static_cast<std::size_t>(set)]);
}

std::string TestComment(const GraphState& state, int set) {
  return Offered(state, set) ? state.SetDescriptions[static_cast<std::size_t>(set)] : "";
}

std::string EngineComment(const GraphState& state, int set) {
  return Offered(state, set) ? state.SetEngineComments[static_cast<std::size_t>(set)] : "";
}

void EditTestComment(GraphState& state, int set, const std::string& text) {
  if (Offered(state, set)) state.SetDescriptions[static_cast<std::size_t>(set)] = text;
}

void EditEngineComment(const ResultsContext& context, GraphState& state, int set,
                       const std::string& text) {
  if (!Offered(state, set)) return;
  state.SetEngineComments[static_cast<std::size_t>(set)] = text;
  // Only set 0 can stand for the current engine; edits to other sets stay in the graph's table.
  if (set != 0 || context.shell.ResultsState != 1) return;
  context.engine.ComponentComments[0] = text;
  if (context.fileHooks.ShowEngineComment) context.fileHooks.ShowEngineComment(text);
}

void EditDataSetTitle(GraphState& state, int set, const std::string& text) {
  if (Offered(state, set)) state.NewSetNames[static_cast<std::size_t>(set)] = text;
}

}  // namespace vm
