#pragma once
// One running program per program folder. Two copies working on one folder
// each write the history index and the configuration from their own memory,
// so each would drop the other's entries, and they share the temporary names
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

  enum class Outcome { Held, InUse, Failed };
  // Takes the lock of `programFolder` without waiting. InUse when another
  // process holds it; Failed when the lock file can not be opened (the
  // folder can not be written: the start reports that on its own).
  Outcome Take(const std::filesystem::path& programFolder);
  bool Held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

// The file the lock is held on.
std::filesystem::path ProgramFolderLockPath(const std::filesystem::path& programFolder);

}  // namespace vm
