#include "sim/run/record/cycle_data_file.h"

#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include "platform/program_folder.h"
#include "saving/save_file.h"

namespace vm {
namespace {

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

// Gathered records are written out once they reach this many bytes, so that
// a long run of records in sequence does not grow without end.
constexpr std::size_t kMostPendingBytes = 1 << 20;

}  // namespace

std::filesystem::path CycleDataPath(const std::filesystem::path& folder) {
  return ResolvePath("PLOTDATA\\PLOTDATA.TMP", folder);
}

CycleDataFile::~CycleDataFile() { Close(); }

bool CycleDataFile::Create(const std::filesystem::path& path) {
  Close();
  writeError_ = 0;
  // Kept through a link, the file it leads to is emptied in place and the
  // link stays; a link that leads to no file is refused, never replaced.
  if (LinkToNoFile(path)) {
    errno = ENOENT;
    NoteWriteError();
    return false;
  }
  const std::filesystem::path where = SavedWhere(path);
  std::error_code ec;
  if (where == path) std::filesystem::remove(path, ec);
  EnsureFolder(where.parent_path());
  errno = 0;
  file_ = std::fopen(where.c_str(), "w+b");
  if (!file_) NoteWriteError();
  return file_ != nullptr;
}

bool CycleDataFile::Open(const std::filesystem::path& path) {
  Close();
  writeError_ = 0;
  file_ = std::fopen(path.c_str(), "r+b");
  return file_ != nullptr;
}

bool CycleDataFile::OpenForReading(const std::filesystem::path& path) {
  Close();
  writeError_ = 0;
  file_ = std::fopen(path.c_str(), "rb");
  return file_ != nullptr;
}

void CycleDataFile::Close() {
  if (file_) {
    Flush();
    std::fclose(file_);
  }
  file_ = nullptr;
  pending_.clear();
}

bool CycleDataFile::Write(long number, const CycleRecord& record) {
  if (!file_ || number < 1) return false;
  const long count = PendingCount();
  const bool inSequence = count > 0 && number >= pendingFirst_ && number <= pendingFirst_ + count;
  if (!inSequence || pending_.size() >= kMostPendingBytes) {
    if (!Flush()) return false;
    pendingFirst_ = number;
  }
  const std::size_t at = static_cast<std::size_t>(number - pendingFirst_) * kCycleRecordBytes;
  if (at == pending_.size()) pending_.resize(at + kCycleRecordBytes);
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(&pending_[at], record.data(), kCycleRecordBytes);  // the file's own order
  } else {
    for (int f = 0; f < kCycleRecordFields; ++f) PutFloat(&pending_[at + 4 * f], record[f]);
  }
  return true;
}

bool CycleDataFile::Flush() {
  if (!file_) return false;
  if (pending_.empty()) return true;
  errno = 0;
  const bool ok = std::fseek(file_, (pendingFirst_ - 1) * kCycleRecordBytes, SEEK_SET) == 0 &&
                  std::fwrite(pending_.data(), 1, pending_.size(), file_) == pending_.size() &&
                  std::fflush(file_) == 0;
  // Records the disk would not take are not offered again: as with a single
  // failed write, the file is left short and its readers say so.
  pending_.clear();
  if (!ok) NoteWriteError();
  return ok;
}

void CycleDataFile::NoteWriteError() {
  if (writeError_ == 0) writeError_ = errno != 0 ? errno : EIO;
}

bool CycleDataFile::Read(long number, CycleRecord& record) {
  if (!file_ || number < 1) return false;
  Flush();  // records the disk would not take read as missing
  unsigned char bytes[kCycleRecordBytes];
  if (std::fseek(file_, (number - 1) * kCycleRecordBytes, SEEK_SET) != 0) return false;
  if (std::fread(bytes, 1, kCycleRecordBytes, file_) != kCycleRecordBytes) return false;
  for (int f = 0; f < kCycleRecordFields; ++f) record[f] = GetFloat(bytes + 4 * f);
  return true;
}

long CycleDataFile::RecordCount() {
  if (!file_) return 0;
  Flush();
  if (std::fseek(file_, 0, SEEK_END) != 0) return 0;
  return std::ftell(file_) / kCycleRecordBytes;
}

bool WriteRpmList(CycleDataFile& file, CycleRecord& buffer, int firstRpm, int rpmStep,
                  int pointCount) {
  for (int i = 0; i < pointCount && i < kCycleRecordFields; ++i)
    buffer[i] = static_cast<float>(firstRpm + i * rpmStep);
  return file.Write(1, buffer);
}

}  // namespace vm
