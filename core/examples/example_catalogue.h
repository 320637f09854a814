#pragma once
// The example data file of one category and its reader. The file: a
// signature line ("VM-QRV*3.20"), the name column's title, the column count
// n, four items per column (start character, title, section, item code),
// then per example a name line, n value lines and a notes line. The reader
// lays the examples out as the Examples window's grid (three rows per head
// or cam example, one per carburettor), builds the fixed-width lines the
// window prints, and fetches one example's values for the comparison.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "examples/example_state.h"

namespace vm {

// The Examples window's grid and hidden texts, as the reader leaves them.
struct ExampleGrid {
  std::vector<std::vector<std::string>> cells;  // [row][column]; row 0 the titles
  std::vector<int> rowHeights;                  // twips; 0 the default height
  std::vector<int> columnWidths;                // twips
  std::string label1;                           // lower printed heading: the title line
  std::string label3;                           // upper printed heading
  std::string note;                             // the category's note under the grid
  std::vector<std::string> printLines;          // one per row below the titles
  int windowWidth = 0;                          // twips
  int gridWidth = 0;                            // twips

  int Rows() const { return static_cast<int>(cells.size()); }
  int Cols() const { return cells.empty() ? 0 : static_cast<int>(cells[0].size()); }
};

// The window's measures the layout starts from, all in twips.
struct ExampleGridMeasures {
  int windowWidth = 11880;
  int gridWidth = 11640;
  int screenWidth = 0;
  // The width of the column the reader leaves alone (column 8 of heads
  // and cams).
  int designColumnWidth = 1300;
};

inline constexpr int kExampleTitleRowHeight = 500;
inline constexpr int kExampleSeparatorRowHeight = 5;
inline constexpr int kExampleNotesColumnWidth = 6000;
inline constexpr const char* kExhaustRowName = "     (exh)";

// The file of the chosen category, ExampleCategory in ExampleFolder (the
// program's example library or the one the preferences name; a relative
// one is taken from the program folder `folder`). Nothing when the
// category's name, which the user's own list file gives, leads out of that
// folder.
std::optional<std::filesystem::path> ExampleCategoryPath(const ExampleState& state,
                                                         const std::filesystem::path& folder);

// Reads ExampleFolder + ExampleCategory of `state` into `grid` and the
// column tables. `exampleNumber` 0 lists only; k from 1 also copies the
// k-th example's values into ExampleChosenValues and returns its flow
// summaries ("MxIn: 275cfm/28\"", empty for a table it does not give).
// `metric` turns length values into millimetres. A file that is missing
// or not an example file, or whose name leads out of the library, is
// reported, and `grid` is left as it was; the answer is then false.
// `folder` is the program folder, as for ExampleCategoryPath.
bool LoadExampleCatalogue(ExampleState& state, const std::filesystem::path& folder,
                          ExampleGrid& grid, const ExampleGridMeasures& measures, bool metric,
                          int exampleNumber, std::string& intakeSummary,
                          std::string& exhaustSummary);

// "MxIn: " (side 0) or "MxEx: " (side 1), the flow of the highest point
// whose lift and flow are both above 0, "cfm/", the test pressure and an
// inch mark; empty when no point qualifies. `table` is a flow list: test
// pressure, eight lifts, eight flows, each followed by " ~ ".
std::string FlowSummary(int side, const std::string& table);

// The category's note under the grid.
std::string ExampleCategoryNote(const std::string& kindCode, const std::string& category);

}  // namespace vm
