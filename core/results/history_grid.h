#pragma once
// The history window's grid and what its clicks do: the 17 columns of every
// entry with the increments over the run before, the "Graph?" and "Save?"
// marks with their limits, the edits of titles, graph titles and cycle-graph
// RPMs, clearing the log, the column widths and retrieving an entry's test.
// Questions and input boxes go through the prompter; the window only shows.
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "results/results_context.h"
#include "settings/history_index.h"

namespace vm {

inline constexpr int kHistoryColumns = 17;

// The grid's columns; 4, 7, 10 and 13 are empty spacers.
enum HistoryColumn {
  kHistoryTitleColumn = 0,
  kHistoryGraphMarkColumn = 1,
  kHistoryGraphTitleColumn = 2,
  kHistorySaveMarkColumn = 3,
  kHistoryPeakTorqueColumn = 5,
  kHistoryCycleRpmColumn = 16,
};

// A spacer between the groups of columns: it holds nothing and answers no
// click, so the keys pass over it; a screen reader that reads a whole row
// names it by this word.
inline bool IsHistorySpacerColumn(int column) {
  return column == 4 || column == 7 || column == 10 || column == 13;
}
inline constexpr const char* kHistorySpacerName = "Gap";

using HistoryRow = std::array<std::string, kHistoryColumns>;

// The texts of the grid: row 0 the headings, row r entry r - 1 for
// r = 1..historyCount, and one more row that stays empty.
struct HistoryGridTexts {
  std::vector<HistoryRow> rows;

  int Rows() const { return static_cast<int>(rows.size()); }
  // Empty outside the grid.
  const std::string& Cell(int row, int column) const;
};

HistoryGridTexts FillHistoryGrid(const HistoryIndex& index, int historyCount);

// The hint under the grid.
std::string HistoryHint(bool pickMode);

// The help topic of the window's "Help": one for each mode.
inline int HistoryHelpTopic(bool pickMode) { return pickMode ? 611 : 610; }

// Column widths in twips for a window `windowWidth` twips wide: the design
// widths, spread over the window less 500 twips when it is wider than that.
std::array<int, kHistoryColumns> HistoryColumnWidths(int windowWidth);

// What a click on a cell did.
enum class HistoryClick {
  Nothing,   // nothing changed
  Changed,   // the entry changed; the grid is filled again
  Retrieve,  // the user asked to retrieve the entry's test
};

// A click on cell (row, column) of the grid, acting on entry row - 1; the
// entries' tests are in the program folder `folder`.
HistoryClick ClickHistoryCell(HistoryIndex& index, int historyCount, bool pickMode, int row,
                              int column, const std::filesystem::path& folder);

// Asks, then keeps entry 0 and the entries marked "Save" (moved up after
// it, in their order) and empties the rest of the log. True when cleared.
bool ClearHistory(HistoryIndex& index, int historyCount);

// A graph title the graphs can use as a label: no control characters and
// not the text that separates the fields of the graph files.
bool AcceptableGraphTitle(const std::string& title);

// Writes the index, with the rest of the configuration, when the window
// closes, so that marks and titles outlast the program's run. False (the
// user is told) when the file could not be written; it then stays whole.
bool StoreHistoryIndex(const ResultsContext& context);

// Loads the test of entry `entry` into the results window as a history
// test, unless in pick mode or the entry holds no run (or no valid file
// number). True when loaded.
bool RetrieveHistoryTest(const ResultsContext& context, int entry);

}  // namespace vm
