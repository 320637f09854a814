#include "results/history_peak_marks.h"

#include <memory>
#include <string>

#include "results/peak_summary.h"
#include "results/test_location.h"
#include "results/test_table.h"
#include "sim/table/impossible_points.h"

namespace vm {

PeakSummary TestPeakSummary(const TestFileContents& test) {
  auto results = std::make_unique<RunResults>();
  ResultsGrid grid;
  PutBackTestTable(test, false, *results, grid);
  PeakSummary peaks;
  std::string label;
  ShowPeakSummary(grid, 0, ImpossiblePoints(*results), peaks, label);
  return peaks;
}

PeakSummary HistoryEntryPeaks(const HistoryIndex& index, int entry,
                              const std::filesystem::path& folder) {
  if (entry < 0 || entry >= kHistorySize) return {};
  const std::string& number = index.HistoryFileNumbers[static_cast<std::size_t>(entry)];
  if (!ValidHistoryNumber(number)) return {};
  const auto path = TestFilePath({TestPlace::History, "", number}, "DAT", folder);
  TestFileContents test;
  if (!path || ReadTestFile(*path, "DAT", test) != ReadOutcome::Read) return {};
  return TestPeakSummary(test);
}

}  // namespace vm
