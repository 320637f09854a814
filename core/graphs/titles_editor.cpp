// The titles and legend editor's list and edits; see titles_editor.h.
#include "graphs/titles_editor.h"

#include <algorithm>

namespace vm {

const char* const kTitlesListHint =
    "In this menu, the mouse does not work reliably at picking items from the list (except for "
    "the first pick).\r\rWe recommend you use the up and down arrow keys for picking items from "
    "the list.\r\r(This message only shown once.)";

namespace {

// Where an item's names are kept: the title, a set's or a line's entry.
struct ItemPlace {
  // The kind decides which table index refers to; a default place is the title, for which index is
  // unused.
  enum Kind { Title, Set, Line } kind = Title;
  int set = 0;   // 1-based
  int line = 0;  // 1-based within the set
  int index = 0;
};

// The floor of 1 keeps the division in ListedTests from dividing by zero.
int TypesPerTest(const GraphState& state) { return std::max(state.TypesPerTest, 1); }

// Tests whose set and lines fit the name tables.
int ListedTests(const GraphState& state) {
  const int types = TypesPerTest(state);
  // The quotient is how many whole tests fit the line name table; a negative test count becomes 0,
  // leaving only the title.
  return std::clamp(std::min(state.GraphTestCount, kLineTypeNameCount / types), 0, kTestTableSize);
}

ItemPlace PlaceOf(const GraphState& state, int n) {
  ItemPlace place;
  const int last = TitleItemCount(state) - 1;
  // Numbers out of range land on the nearest item; last is at least 0 because the title is always
  // counted.
  n = std::clamp(n, 0, last);
  if (n == 0) return place;
  const int types = TypesPerTest(state);
  const int set = (n - 1) / (types + 1) + 1;
  const int line = (n - 1) % (types + 1);
  place.set = set;
  if (line == 0) {
    place.kind = ItemPlace::Set;
    place.index = set - 1;
  } else {
    place.kind = ItemPlace::Line;
    place.line = line;
    place.index = (set - 1) * types + line - 1;
  }
  return place;
}

// Returns a reference into the state, so assigning to the result edits the name itself.
std::string& OwnName(GraphState& state, const ItemPlace& place) {
  switch (place.kind) {
    case ItemPlace::Set:
      return state.NewSetNames[static_cast<std::size_t>(place.index)];
    case ItemPlace::Line:
      return state.NewLineTypeNames[static_cast<std::size_t>(place.index)];
    case ItemPlace::Title:
      break;
  }
  return state.NewYAxisTitle;
}

std::string PadTo(std::string text, std::size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

}  // namespace

int TitleItemCount(const GraphState& state) {
  // Two tests of 3 types give 1 + 2 * 4 = 9 items.
  return 1 + ListedTests(state) * (TypesPerTest(state) + 1);
}

TitleItem GetEditItemNames(const GraphState& state, int n) {
  const ItemPlace place = PlaceOf(state, n);
  TitleItem item;
  switch (place.kind) {
    case ItemPlace::Title:
      item = {"Title:", state.YAxisTitle, state.NewYAxisTitle};
      break;
    case ItemPlace::Set:
      item = {"Grp " + std::to_string(place.set) + ":", state.SetNames[place.index],
              state.NewSetNames[place.index]};
      break;
    case ItemPlace::Line:
      item = {" Itm " + std::to_string(place.line) + ":", state.LineTypeNames[place.index],
              state.NewLineTypeNames[place.index]};
      break;
  }
  return item;
}

std::string TitleListLine(const TitleItem& item) {
  std::string standard = item.standard;
  // A cut name is 19 characters long; after the 9 of the tag it ends at 28, so the user's own name
  // still starts at column 30.
  if (standard.size() > 18) standard = standard.substr(0, 16) + "...";
  std::string line = PadTo(PadTo(item.tag, 9) + standard, 30) + item.own;
  if (line.size() < 50) line = PadTo(line, 51);
  return line;
}

std::vector<std::string> TitleListLines(const GraphState& state) {
  std::vector<std::string> lines;
  const int count = TitleItemCount(state);
  for (int n = 0; n < count; ++n) lines.push_back(TitleListLine(GetEditItemNames(state, n)));
  return lines;
}

int TitleMaxLength(int n) { return n == 0 ? 40 : 22; }

void StoreNewName(GraphState& state, int n, const std::string& text) {
  // Without this check PlaceOf would clamp a negative number to 0 and the title would be
  // overwritten.
  if (n < 0) return;
  OwnName(state, PlaceOf(state, n)) = text.substr(0, static_cast<std::size_t>(TitleMaxLength(n)));
}

// Position n in the snapshot is item n, so it fits only while the test count and types per test
// stay the same.
std::vector<std::string> NewNamesSnapshot(const GraphState& state) {
  std::vector<std::string> names;
  const int count = TitleItemCount(state);
  for (int n = 0; n < count; ++n) names.push_back(GetEditItemNames(state, n).own);
  return names;
}

void RestoreNewNames(GraphState& state, const std::vector<std::string>& snapshot) {
  // The smaller count keeps both the list and the snapshot within bounds; items beyond it keep
  // their names.
  const int count = std::min(TitleItemCount(state), static_cast<int>(snapshot.size()));
  for (int n = 0; n < count; ++n) OwnName(state, PlaceOf(state, n)) = snapshot[n];
}

void CopyAllStandardNames(GraphState& state) {
  state.NewYAxisTitle = state.YAxisTitle;
  // Whole tables are copied, including entries for tests not listed now.
  state.NewSetNames = state.SetNames;
  state.NewLineTypeNames = state.LineTypeNames;
}

void BlankAllNewNames(GraphState& state) {
  state.NewYAxisTitle.clear();
  // Names are emptied in place, so the tables keep their size and the indexes from PlaceOf stay
  // valid.
  for (std::string& name : state.NewSetNames) name.clear();
  for (std::string& name : state.NewLineTypeNames) name.clear();
}

}  // namespace vm
