#pragma once
// The titles and legend editor's logic: one list of the names the graph
// shows (the value-axis title, then each data set followed by its graph
// lines), each with its standard name and the user's own, the list's
// fixed-pitch lines, and the edits that store, copy, blank and restore the
// own names. Own names belong to a place in the list, not to a test.
#include <string>
#include <vector>

#include "graphs/graph_state.h"

namespace vm {

struct TitleItem {
  std::string tag;       // "Title:", "Grp 1:", " Itm 2:"
  std::string standard;  // the name the loader gave
  std::string own;       // the user's, blank for none
};

// Items of the list: 1 + tests x (types per test + 1), every set and line
// of the graph within the name tables.
int TitleItemCount(const GraphState& state);

// Item `n` in list order; a number past the last gives the last item.
TitleItem GetEditItemNames(const GraphState& state, int n);

// The list line of an item: the standard name (cut to 16 characters and
// "..." when longer than 18) after the tag padded to 9 characters, the own
// name from column 31, the line padded to 51 characters when shorter than
// 50.
std::string TitleListLine(const TitleItem& item);
std::vector<std::string> TitleListLines(const GraphState& state);

// Longest own name of item `n`: 40 characters for the title, 22 for others.
int TitleMaxLength(int n);

// Stores `text` as the own name of item `n`; nothing for -1.
void StoreNewName(GraphState& state, int n, const std::string& text);

// The own names of every item, as the list shows them now, and the same
// written back.
std::vector<std::string> NewNamesSnapshot(const GraphState& state);
void RestoreNewNames(GraphState& state, const std::vector<std::string>& snapshot);

// Every own name set to its standard name, or blanked.
void CopyAllStandardNames(GraphState& state);
void BlankAllNewNames(GraphState& state);

// The list hint, shown once a run.
extern const char* const kTitlesListHint;

}  // namespace vm
