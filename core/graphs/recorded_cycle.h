#pragma once
// One recorded cycle of a cycle-data file (PLOTDATA.TMP or a saved test's
// .PLT): the 180 records of an RPM point, read only when the file holds
// all of them.
#include <filesystem>
#include <optional>
#include <vector>

#include "sim/run/record/cycle_data_file.h"

namespace vm {

// Records of steps 0..179 of RPM point `point` (0-based). Nothing when the
// file can not be opened or ends before the cycle's last record.
std::optional<std::vector<CycleRecord>> ReadRecordedCycle(const std::filesystem::path& path,
                                                          int point);

}  // namespace vm
