#pragma once
// The marks of a saved single run's test as the results window shows it
// put back, for the windows that read the test without putting it back
// (the graph of a library test, the History log's peaks): its table read
// with the specs saved beside it, by the one rule of impossible_points.h.
#include <bitset>
#include <filesystem>

#include "filelib/engine_file_apart.h"
#include "results/results_view.h"
#include "results/test_file_read.h"
#include "results/test_location.h"

namespace vm {

// The specs of the engine that ran the test, read from the test's own .SPC
// beside its results, apart from the engine in front.
EngineApart TestEngineSpecs(const TestLocation& location, const std::filesystem::path& folder);

struct SavedTestMarks {
  std::bitset<kResultColumnCount> points;
  NotPhysicalCellMarks cells{};
  PeakSummary peaks;
};

// `test`, read from the file of `location` in the program folder `folder`.
SavedTestMarks MarksOfSavedTest(const TestFileContents& test, const TestLocation& location,
                                const std::filesystem::path& folder);

}  // namespace vm
