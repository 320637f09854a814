#pragma once
// Which figures of a history log's entry were drawn from points its run
// found not physical: its test is read back from the History folder, and
// its peaks marked as the results window's peak label marks them, so the
// log never shows them as results. The index keeps its format: the marks
// come from the entry's test file, whose spare row keeps what the run knew
// (run_findings_record.h); a test of an older log is marked by what its
// table shows.
#include <filesystem>

#include "results/results_view.h"
#include "results/test_file_read.h"
#include "settings/history_index.h"

namespace vm {

// The peak summary of entry `entry`'s test; nothing marked when the entry
// holds no valid file number or its file in the program folder `folder`
// can not be read.
PeakSummary HistoryEntryPeaks(const HistoryIndex& index, int entry,
                              const std::filesystem::path& folder);

}  // namespace vm
