#pragma once
// Putting the results table on the results grid: its shape, the row titles,
// the cells, the collapsed rows and, for chain results with the average
// column, each row's mean and the marks on the best torque and power.
#include "results/results_context.h"

namespace vm {

// Chain results: "Avg" heads the first column after the last point (column
// 21 with 20 points) and each row gets the mean of its values there, in the
// grid and, inside columns 1..20, in the results table. A zero value ends a
// row's scan early and its mean then stands in that cell, as stored chain
// tests have it. Returns the average column; 0 when there is none.
int AddChainAverages(RunResults& results, ResultsGrid& grid);

// " *" behind the largest torque and the largest power average of column
// `averageColumn` (rows titled "Tq" and "HP").
void MarkBestAverages(ResultsGrid& grid, int averageColumn);

// Collapsed (5 twips) for a single run's hidden output, and for a row the
// run never wrote once the power row has been; else shown (255 twips).
std::vector<int> ResultRowHeights(const RunResults& results, const Preferences& prefs, int rows,
                                  bool chain);

// The grid's shape, titles, cells, row heights, averages and marks from
// the results table, as a run or a loaded test left it.
void FillResultsGrid(const ResultsContext& context);

}  // namespace vm
