#pragma once
// Many new files saved together with one sync of the disk instead of one
// per file, as the first start copies the shipped data into the program
// folder. Each file is written beside its name (its StagingPath); once all are
// written, one sync of their file system makes them durable, and only then
// does each take its name. A crash at any point leaves no file under its
// real name that is not whole: at worst some staging files, which the next
// start removes and writes again. SaveFileAtomic stays the way to save a single file.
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
  // The files' records hold the key of `programFolder`. `sync` defaults to
  // the system's sync of each file system written to.
  explicit FileBatch(const std::filesystem::path& programFolder, FileSystemSync* sync = nullptr);
  // Removes the temporary files of a batch not committed.
  ~FileBatch();
  FileBatch(const FileBatch&) = delete;
  FileBatch& operator=(const FileBatch&) = delete;

  // Writes `bytes` beside `path`, unsynced. False when it cannot be
  // written; `error` then says what failed, and `cause` only why, in the
  // words of WriteFailureReason.
  bool Add(const std::filesystem::path& path, std::string_view bytes, std::string* error = nullptr,
           std::string* cause = nullptr);

  // Syncs the files written, gives each its name, then syncs again so the
  // names are durable too. False when the sync fails (no file then takes
  // its name) or a name cannot be given; the temporary files left are
  // removed either way.
  bool Commit(std::string* error = nullptr);

 private:
  struct Staged {
    std::filesystem::path temp;
    std::filesystem::path final;
  };
  bool SyncAll();
  void RemoveTemporaries();

  std::filesystem::path programFolder_;
  FileSystemSync* sync_;
  std::vector<Staged> staged_;
  struct FileSystem {
    std::uintmax_t device;
    std::filesystem::path folder;  // one folder written to on it
  };
  std::vector<FileSystem> fileSystems_;
};

}  // namespace vm
