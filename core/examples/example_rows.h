#pragma once
// Which grid rows of the Examples window belong to which example: a head
// or cam example takes three rows (its intake row, its "(exh)" row and a
// thin separator), a carburettor one.
namespace vm {

struct ExampleRowRange {
  int first = 1;
  int last = 1;
};

// The rows highlighted by a click on row `row`. Heads and cams: the
// example's two rows; a click on the title row marks the first example, one
// on a separator the example below it.
ExampleRowRange HighlightedExampleRows(bool threeRowsEach, int row);

// The example number (from 1) that Pick takes from row `row`: rows 3k - 2
// and 3k - 1 give k, the separator 3k gives k + 1. Carburettors: the row.
int PickedExampleNumber(bool threeRowsEach, int row);

// The first row of the example whose row `row` Delete is asked on, and its
// number.
int DeleteExampleFirstRow(bool threeRowsEach, int row);
int DeleteExampleNumber(bool threeRowsEach, int row);

}  // namespace vm
