#pragma once
// The cycle-data file PLOTDATA\PLOTDATA.TMP: fixed records of 29
// single-precision values (116 bytes, little-endian), numbered from 1.
// Record 1 holds the run's RPM list; point r (0-based) step s (0..179) of
// the recorded cycle is record 2 + 180 r + s. Graphs, See-Engine, the ASCII
// export and saved tests read it.
//
// A run writes a point's cycle over and over, 180 records in sequence, then
// the next point's after them: the records are gathered in memory and reach
// the disk in one write when the point ends (Flush), when a read or a record
// out of sequence asks for it, or when the file is closed. The bytes on disk
// are the same as if each record had been written on its own.
#include <array>
#include <cstdio>
#include <filesystem>
#include <vector>

namespace vm {

inline constexpr int kCycleRecordFields = 29;
inline constexpr int kCycleRecordBytes = 4 * kCycleRecordFields;
inline constexpr int kRecordedStepsPerCycle = 180;

using CycleRecord = std::array<float, kCycleRecordFields>;

// Record number of recorded step `step` of the RPM point `point` (0-based).
constexpr long CycleRecordNumber(int point, int step) {
  return 2L + static_cast<long>(kRecordedStepsPerCycle) * point + step;
}

// The cycle-data file's place in the program folder `folder`.
std::filesystem::path CycleDataPath(const std::filesystem::path& folder);

class CycleDataFile {
 public:
  CycleDataFile() = default;
  ~CycleDataFile();
  CycleDataFile(const CycleDataFile&) = delete;
  CycleDataFile& operator=(const CycleDataFile&) = delete;

  // Deletes any old file at `path` and opens an empty one for records.
  bool Create(const std::filesystem::path& path);
  // Opens an existing file for reading (and writing).
  bool Open(const std::filesystem::path& path);
  // Opens an existing file for reading only (a saved test may be read-only).
  bool OpenForReading(const std::filesystem::path& path);
  void Close();
  bool IsOpen() const { return file_ != nullptr; }

  // Writes record `number` (1-based); a gap before it reads back as zeros.
  bool Write(long number, const CycleRecord& record);
  // Puts the records written so far into the file, so that any reader sees
  // them; false when the disk would not take them.
  bool Flush();
  // The system's error number of the first create, write or flush that
  // failed since Create (ENOSPC on a full disk); 0 while all went to disk.
  int WriteError() const { return writeError_; }
  bool Read(long number, CycleRecord& record);
  // Number of whole records in the file.
  long RecordCount();

 private:
  void NoteWriteError();
  long PendingCount() const { return static_cast<long>(pending_.size()) / kCycleRecordBytes; }

  std::FILE* file_ = nullptr;
  // Records pendingFirst_ .. pendingFirst_ + PendingCount() - 1, not yet in
  // the file.
  std::vector<unsigned char> pending_;
  long pendingFirst_ = 0;
  int writeError_ = 0;
};

// Record 1: field i = first RPM + i x RPM step for each point of the run;
// the other fields are left as `buffer` holds them.
bool WriteRpmList(CycleDataFile& file, CycleRecord& buffer, int firstRpm, int rpmStep,
                  int pointCount);

}  // namespace vm
