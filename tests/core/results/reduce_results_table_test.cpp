/*
 * Checks the fixed-width storage of a run's results and the text grid, each on its own. Result
 * cells are addressed column first, then row, while the grid takes row first, so the same pair of
 * numbers means different cells in the two. Setters on both sides answer false for a place outside
 * their bounds instead of storing.
 */
#include <gtest/gtest.h>

#include <string>

#include "sim/table/results_grid.h"
#include "sim/table/results_table.h"

namespace vm {
namespace {

TEST(ResultsTableErase, LeavesEveryCellAsEightNuls) {
  RunResults results;
  SetResultCell(results, 3, 7, "123.4");
  results.ResultRowTitles[5] = "Chain # 2";
  SetSpecialCalcLine(results, 4, "something");
  EraseResults(results);
  for (int c = 0; c < kResultColumnCount; ++c)
    for (int r = 0; r < kResultRowCapacity; ++r) {
      // The count constructor is needed: a literal of NULs would end at its first one and compare
      // as an empty string.
      ASSERT_EQ(results.ResultsTable[c][r], std::string(8, '\0')) << c << "," << r;
      ASSERT_FALSE(ResultCellWritten(results, c, r));
    }
  EXPECT_EQ(results.ResultRowTitles[5], "");
  EXPECT_EQ(results.SpecialCalcLines[4], std::string(75, ' '));
}

TEST(ResultsTableCell, IsPaddedOrCutToEightCharacters) {
  struct Case {
    const char* text;
    const char* stored;
  } cases[] = {
      {"5000", "5000    "}, {"", "        "}, {"123456789", "12345678"}, {"In&Ex", "In&Ex   "}};
  RunResults results;
  for (const Case& c : cases) {
    ASSERT_TRUE(SetResultCell(results, 1, 0, c.text));
    EXPECT_EQ(results.ResultsTable[1][0], c.stored) << c.text;
  }
}

// The empty text is padded to eight spaces, which differ from the eight NULs an erase leaves.
TEST(ResultsTableCell, AWrittenBlankIsTellableFromAnErasedCell) {
  RunResults results;
  SetResultCell(results, 1, 40, "");
  EXPECT_TRUE(ResultCellWritten(results, 1, 40));
  EXPECT_FALSE(ResultCellWritten(results, 1, 41));
}

TEST(ResultsTableCell, OutsideTheTableNothingIsStored) {
  RunResults results;
  // The first index is the column, so 21 fails here as a column, and 111 fails below as a row.
  EXPECT_FALSE(SetResultCell(results, 21, 0, "1"));
  EXPECT_FALSE(SetResultCell(results, 1, 111, "1"));
  EXPECT_FALSE(SetResultCell(results, -1, 0, "1"));
  EXPECT_FALSE(ResultCellWritten(results, 21, 0));
}

TEST(SpecialCalcLine, IsPaddedOrCutToSeventyFiveCharacters) {
  RunResults results;
  SetSpecialCalcLine(results, 2, "abc");
  // 3 letters and 72 spaces make the 75 characters.
  EXPECT_EQ(results.SpecialCalcLines[2], "abc" + std::string(72, ' '));
  SetSpecialCalcLine(results, 3, std::string(80, 'x'));
  EXPECT_EQ(results.SpecialCalcLines[3], std::string(75, 'x'));
  EXPECT_FALSE(SetSpecialCalcLine(results, 46, "x"));
}

class RecordingListener : public ResultsGridListener {
 public:
  void CellChanged(int row, int column) override {
    cells += std::to_string(row) + ":" + std::to_string(column) + " ";
  }
  void ShapeChanged() override { ++shapes; }
  std::string cells;
  int shapes = 0;
};

TEST(ResultsGrid, StartsInTheSingleRunShape) {
  ResultsGrid grid;
  EXPECT_EQ(grid.Rows(), 60);
  EXPECT_EQ(grid.Columns(), 21);
}

TEST(ResultsGrid, KeepsTextsThatStillFitWhenReshaped) {
  ResultsGrid grid;
  grid.SetText(2, 1, "400");
  grid.SetText(59, 20, "last");
  grid.SetShape(111, 22);
  EXPECT_EQ(grid.Text(2, 1), "400");
  EXPECT_EQ(grid.Text(59, 20), "last");
  EXPECT_EQ(grid.Text(110, 21), "");
  // Shrinking to 10 by 5 drops the text at row 59, column 20; reading there then gives an empty
  // text.
  grid.SetShape(10, 5);
  EXPECT_EQ(grid.Text(2, 1), "400");
  EXPECT_EQ(grid.Text(59, 20), "");
}

TEST(ResultsGrid, RefusesCellsItDoesNotHaveAndTellsItsListener) {
  ResultsGrid grid(60, 21);
  RecordingListener listener;
  grid.SetListener(&listener);
  EXPECT_TRUE(grid.SetText(4, 3, "x"));
  EXPECT_FALSE(grid.SetText(60, 3, "x"));
  EXPECT_FALSE(grid.SetText(4, 21, "x"));
  grid.SetShape(111, 21);
  // Only the accepted write is told; the two refused ones and the reshape add no cell.
  EXPECT_EQ(listener.cells, "4:3 ");
  EXPECT_EQ(listener.shapes, 1);
}

}  // namespace
}  // namespace vm
