/*
 * Stores cycle data as fixed-size records of floats, numbered from 1, with the run's RPM list in
 * record 1. One of the three opening calls must succeed before a record can be written or read,
 * and each closes the handle held before. Write and Read both seek to their record first, so they
 * may come in any order.
 */
#include "sim/run/cycle_data_file.h"

#include <cstdint>
#include <cstring>

#include "platform/program_folder.h"

namespace vm {
namespace {

// Low byte first whatever the machine's own order: 1.0f, bits 3F800000, is stored as 00 00 80 3F.
void PutFloat(unsigned char* out, float v) {
  std::uint32_t bits;
  std::memcpy(&bits, &v, 4);
  for (int b = 0; b < 4; ++b) out[b] = static_cast<unsigned char>(bits >> (8 * b));
}

float GetFloat(const unsigned char* in) {
  std::uint32_t bits = 0;
  for (int b = 0; b < 4; ++b) bits |= static_cast<std::uint32_t>(in[b]) << (8 * b);
  float v;
  std::memcpy(&v, &bits, 4);
  return v;
}

}  // namespace

std::filesystem::path CycleDataPath() { return ProgramPath("PLOTDATA\\PLOTDATA.TMP"); }

CycleDataFile::~CycleDataFile() { Close(); }

bool CycleDataFile::Create(const std::filesystem::path& path) {
  Close();
  // The error code keeps remove from throwing; whether fopen succeeds decides the result.
  std::error_code ec;
  std::filesystem::remove(path, ec);
  EnsureFolder(path.parent_path());
  file_ = std::fopen(path.c_str(), "w+b");
  return file_ != nullptr;
}

bool CycleDataFile::Open(const std::filesystem::path& path) {
  Close();
  file_ = std::fopen(path.c_str(), "r+b");
  return file_ != nullptr;
}

bool CycleDataFile::OpenForReading(const std::filesystem::path& path) {
  Close();
  file_ = std::fopen(path.c_str(), "rb");
  return file_ != nullptr;
}

void CycleDataFile::Close() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
}

bool CycleDataFile::Write(long number, const CycleRecord& record) {
  if (!file_ || number < 1) return false;
  unsigned char bytes[kCycleRecordBytes];
  for (int f = 0; f < kCycleRecordFields; ++f) PutFloat(bytes + 4 * f, record[f]);
  if (std::fseek(file_, (number - 1) * kCycleRecordBytes, SEEK_SET) != 0) return false;
  return std::fwrite(bytes, 1, kCycleRecordBytes, file_) == kCycleRecordBytes &&
         std::fflush(file_) == 0;
}

bool CycleDataFile::Read(long number, CycleRecord& record) {
  if (!file_ || number < 1) return false;
  unsigned char bytes[kCycleRecordBytes];
  if (std::fseek(file_, (number - 1) * kCycleRecordBytes, SEEK_SET) != 0) return false;
  // A short read, as past the end, leaves the caller's record untouched.
  if (std::fread(bytes, 1, kCycleRecordBytes, file_) != kCycleRecordBytes) return false;
  for (int f = 0; f < kCycleRecordFields; ++f) record[f] = GetFloat(bytes + 4 * f);
  return true;
}

long CycleDataFile::RecordCount() {
  if (!file_ || std::fseek(file_, 0, SEEK_END) != 0) return 0;
  // Whole division leaves a partly written last record out of the count.
  return std::ftell(file_) / kCycleRecordBytes;
}

bool WriteRpmList(CycleDataFile& file, CycleRecord& buffer, int firstRpm, int rpmStep,
                  int pointCount) {
  // Entries from pointCount on keep what the buffer held; points beyond the record's fields are
  // dropped.
  for (int i = 0; i < pointCount && i < kCycleRecordFields; ++i)
    buffer[i] = static_cast<float>(firstRpm + i * rpmStep);
  return file.Write(1, buffer);
}

}  // namespace vm
