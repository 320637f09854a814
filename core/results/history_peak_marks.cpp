/*
 * Looks up a history entry's saved test in steps, from entry to file number to path to contents,
 * and takes the peak marks from it; a step that fails returns an empty summary.
 */
#include "results/history_peak_marks.h"

#include <string>

#include "results/saved_test_marks.h"
#include "results/test_location.h"

namespace vm {

PeakSummary HistoryEntryPeaks(const HistoryIndex& index, int entry,
                              const std::filesystem::path& folder) {
  if (entry < 0 || entry >= kHistorySize) return {};
  const std::string& number = index.HistoryFileNumbers[static_cast<std::size_t>(entry)];
  // The number becomes part of a file path below, so it is checked first.
  if (!ValidHistoryNumber(number)) return {};
  const auto path = TestFilePath({TestPlace::History, "", number}, "DAT", folder);
  TestFileContents test;
  if (!path || ReadTestFile(*path, "DAT", test) != ReadOutcome::Read) return {};
  return MarksOfSavedTest(test, {TestPlace::History, "", number}, folder).peaks;
}

}  // namespace vm
