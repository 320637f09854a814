#pragma once
// A saved test's table put back as the run left it: the grid cell by cell,
// the results table with an empty cell as one the run never wrote, and for
// a single run what it knew beyond its table (run_findings_record.h). The
// results window's opening of a test and the history log's marks read a
// test so.
#include "results/test_file_read.h"
#include "sim/table/results_grid.h"
#include "sim/table/results_table.h"

namespace vm {

// `test`, read from its file (a chain run's when `chain`), into `results`
// and `grid`, replacing what they held.
void PutBackTestTable(const TestFileContents& test, bool chain, RunResults& results,
                      ResultsGrid& grid);

}  // namespace vm
