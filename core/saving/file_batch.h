#pragma once
// Many new files saved together with one sync of the disk instead of one
// per file, as the first start copies the shipped data into the program
// folder. Each file's record is written first; one sync of their file
// system makes all records durable, so that no staged file is ever on the
// disk without the record that proves it the program's. Then each file is
// written beside its name (its StagingPath); one sync makes them durable,
// and only then does each take its name. A crash at any point leaves no
// file under its real name that is not whole: at worst some staging files
// and records of the program's own, which the next start removes and
// writes again. SaveFileAtomic stays the way to save a single file.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vm {

// Makes all written data of a file system durable. The default syncs the
// file system holding the folder; tests give one that records what stood
// on the disk when it was called.
class FileSystemSync {
 public:
  virtual ~FileSystemSync() = default;
  // False when the data could not be made durable.
  virtual bool Sync(const std::filesystem::path& folder) = 0;
};

class FileBatch {
 public:
  // `sync` defaults to the system's sync of each file system written to.
  explicit FileBatch(FileSystemSync* sync = nullptr);
  // Removes the temporary files of a batch not committed.
  ~FileBatch();
  FileBatch(const FileBatch&) = delete;
  FileBatch& operator=(const FileBatch&) = delete;

  // Writes the record of `bytes` beside `path`, unsynced, and keeps the
  // bytes for Commit. False when the record cannot be written or a file
  // not the program's is in the staged file's way; `error` then says what
  // failed, and `cause` only why, in the words of WriteFailureReason.
  bool Add(const std::filesystem::path& path, std::string_view bytes, std::string* error = nullptr,
           std::string* cause = nullptr);

  // Syncs the records, writes the staged files and syncs them, gives each
  // its name, then syncs again so the names are durable too. A file that
  // cannot be written is left out and told (`error`, `cause` as for Add);
  // the others still take their names. False when anything failed; where a
  // sync fails no file takes its name. The temporary files left are
  // removed either way.
  bool Commit(std::string* error = nullptr, std::string* cause = nullptr);

 private:
  struct Staged {
    std::filesystem::path temp;
    std::filesystem::path final;
    std::string bytes;  // until the staged file is written
  };
  bool WriteStaged(std::string* error, std::string* cause);
  bool SyncAll();
  void RemoveTemporaries();

  FileSystemSync* sync_;
  std::vector<Staged> staged_;
  struct FileSystem {
    std::uintmax_t device;
    std::filesystem::path folder;  // one folder written to on it
  };
  std::vector<FileSystem> fileSystems_;
};

}  // namespace vm
