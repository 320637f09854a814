#pragma once
// One running program per program folder. Two copies working on one folder
// each write the history index and the configuration from their own memory,
// so each would drop the other's entries, and they share the staging names
// of their saves. The first copy holds a lock on a file in the folder while
// it runs; the system lets it go when the process ends however it ends, so
// a crash leaves no stale lock behind.
#include <filesystem>

namespace vm {

class ProgramFolderLock {
 public:
  ProgramFolderLock() = default;
  ~ProgramFolderLock();
  ProgramFolderLock(const ProgramFolderLock&) = delete;
  ProgramFolderLock& operator=(const ProgramFolderLock&) = delete;

  enum class Outcome {
    Held,      // this copy alone works on the folder
    InUse,     // another process holds the lock
    NoLock,    // the folder can be written, but the system gives no lock there
    ReadOnly,  // nothing can be written in the folder, nor a lock be had
  };
  // Takes the lock of `programFolder` without waiting. A lock file another
  // user of the folder made, which this one may only read, takes the lock
  // all the same; a lock file made here can be opened by every user of the
  // folder, whatever the umask.
  Outcome Take(const std::filesystem::path& programFolder);
  bool Held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

// The file the lock is held on.
std::filesystem::path ProgramFolderLockPath(const std::filesystem::path& programFolder);

}  // namespace vm
