// Reading one recorded cycle, never past the file's end.
#include "graphs/recorded_cycle.h"

namespace vm {

// Reads one RPM point's steps in order as a whole: a failed read at any step gives up the records
// already read.
std::optional<std::vector<CycleRecord>> ReadRecordedCycle(const std::filesystem::path& path,
                                                          int point) {
  if (point < 0) return std::nullopt;
  CycleDataFile file;
  if (!file.OpenForReading(path)) return std::nullopt;
  // A record number equal to the count passes, so the cycle may end exactly with the file.
  if (file.RecordCount() < CycleRecordNumber(point, kRecordedStepsPerCycle - 1)) {
    return std::nullopt;
  }
  std::vector<CycleRecord> records(kRecordedStepsPerCycle);
  for (int s = 0; s < kRecordedStepsPerCycle; ++s) {
    if (!file.Read(CycleRecordNumber(point, s), records[static_cast<std::size_t>(s)])) {
      return std::nullopt;
    }
  }
  return records;
}

}  // namespace vm
