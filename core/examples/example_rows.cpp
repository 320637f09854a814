#include "examples/example_rows.h"

namespace vm {

ExampleRowRange HighlightedExampleRows(bool threeRowsEach, int row) {
  if (!threeRowsEach) return {row, row};
  if (row < 2) return {1, 2};
  // The example's first row: exact for every row count, where a rounded
  // third would drift on long lists.
  const int first = 3 * ((row - 1) / 3) + 1;
  switch (row - first) {
    case 0:
      return {row, row + 1};
    case 1:
      return {row - 1, row};
    default:
      return {row + 1, row + 2};
  }
}

int PickedExampleNumber(bool threeRowsEach, int row) { return threeRowsEach ? row / 3 + 1 : row; }

int DeleteExampleFirstRow(bool threeRowsEach, int row) {
  return threeRowsEach ? 3 * (row / 3) + 1 : row;
}

int DeleteExampleNumber(bool threeRowsEach, int row) { return threeRowsEach ? row / 3 + 1 : row; }

}  // namespace vm
