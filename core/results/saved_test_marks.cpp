/*
 * Rebuilds a saved single run's table in objects of its own, then marks it and finds its peaks
 * with the calls that opening a test uses.
 */
#include "results/saved_test_marks.h"

#include <memory>
#include <string>

#include "results/not_physical_marks.h"
#include "results/peak_summary.h"
#include "results/test_table.h"

namespace vm {

EngineApart TestEngineSpecs(const TestLocation& location, const std::filesystem::path& folder) {
  const auto spc = TestFilePath(location, "SPC", folder);
  return spc ? ReadTotalEngineApart(*spc, folder)
             : EngineApart{std::nullopt, "the file is missing"};
}

SavedTestMarks MarksOfSavedTest(const TestFileContents& test, const TestLocation& location,
                                const std::filesystem::path& folder) {
  auto results = std::make_unique<RunResults>();
  ResultsGrid grid;
  PutBackTestTable(test, false, *results, grid);
  EngineApart specs = TestEngineSpecs(location, folder);
  // Unreadable specs do not stop the marking: the reason in specs.problem is dropped here and no
  // message is shown.
  if (specs.engine) results->Specs = std::make_shared<const EngineData>(std::move(*specs.engine));
  ResultsView view;
  MarkNotPhysical(*results, BoundsOfSpecsRead(results->Specs.get()), false, view);
  SavedTestMarks marks;
  marks.points = view.NotPhysicalPoints;
  marks.cells = view.NotPhysicalCells;
  std::string label;
  // Runs after MarkNotPhysical because it takes the marked points; the label is discarded.
  ShowPeakSummary(grid, 0, marks.points, marks.peaks, label);
  return marks;
}

}  // namespace vm
