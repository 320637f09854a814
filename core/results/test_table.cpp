#include "results/test_table.h"

#include "results/run_findings_record.h"
#include "results/test_results_file.h"

namespace vm {

void PutBackTestTable(const TestFileContents& test, bool chain, RunResults& results,
                      ResultsGrid& grid) {
  results.ResultRowCount = test.rows;
  // The reader refuses the negative row count a failed run's file stores;
  // a single run that failed after showing points keeps its failure in its
  // findings, read below.
  results.Status = {};
  results.RpmPointCount = test.points;
  // A single run's test keeps the grid of a run, so it can be saved again.
  grid.SetShape(chain ? kChainGridRows : kSingleRunGridRows, kResultColumnCount);
  grid.Clear();
  EraseResults(results);
  for (int r = 0; r < test.rows; ++r) {
    const auto& cells = test.cells[static_cast<std::size_t>(r)];
    for (int c = 0; c <= test.points; ++c) {
      const std::string& text = cells[static_cast<std::size_t>(c)];
      grid.SetText(r, c, text);
      // An empty cell is one the run never wrote.
      if (!text.empty()) SetResultCell(results, c, r, text);
    }
    results.ResultRowTitles[static_cast<std::size_t>(r)] = cells[0];
  }
  // What the run knew beyond its table, so that the test shows the marks
  // and the notes it showed at the run.
  if (!chain) ReadRunFindings(test.spareFirstCell, test.points, results);
}

}  // namespace vm
