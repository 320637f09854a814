#pragma once
// What the program wrote over files that may open with signs of damage, and
// the copies of what they held that it kept beside them (damaged_copy.h):
// "velmora.written" in the program folder, one entry a file, the newest
// last. A later write over such a file that finds exactly the bytes
// recorded for it knows them for its own and keeps nothing; any other
// bytes are the user's. The record holds digests (sha256.h), never bytes.
//
// It is read defensively: one that is damaged, larger than the program
// writes, or written in another program folder (another key or folder
// identity, program_folder_key.h) is taken for no record at all, which
// keeps more, never less. A file named in it is only compared and named to
// the user, never written, renamed or removed because of it.
// Callers: the engine file saves and the start (filelib/suspect_files.h).
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace vm {

inline constexpr const char* kWrittenRecordName = "velmora.written";
// The most files the record remembers; beyond them the oldest ones whose
// copies the user has heard of are forgotten first.
inline constexpr std::size_t kWrittenRecordFiles = 64;

// One name for one file, however it was reached: the key of its entry.
std::string FileKey(const std::filesystem::path& path);

struct WrittenFile {
  std::string file;     // FileKey of the file
  std::string written;  // digest of the bytes the program last put there; empty: none
  std::string kept;     // digest of the bytes last kept in a copy beside it; empty: none
  bool told = true;     // the user has been told which copy holds `kept`
};

struct WrittenRecord {
  std::vector<WrittenFile> files;  // oldest first
  // The entry of `file`; nothing when it has none.
  WrittenFile* Find(const std::string& file);
  // The entry of `file`, made when missing, moved to the newest place.
  WrittenFile& Newest(const std::string& file);
};

// The record kept in `programFolder`; empty where there is none or it is
// not taken (above).
WrittenRecord LoadWrittenRecord(const std::filesystem::path& programFolder);

// Saves `record` in `programFolder` as any save does, staged then renamed,
// with the folder's key (made when it has none) and identity. A file whose
// name no line can hold is left out. False when it can not be saved, with
// `why` (when given) saying why in the user's words.
bool SaveWrittenRecord(const WrittenRecord& record, const std::filesystem::path& programFolder,
                       std::string* why = nullptr);

}  // namespace vm
