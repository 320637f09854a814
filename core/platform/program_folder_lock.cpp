/*
 * Keeps a second process off a program folder with an exclusive flock on a file in it; the open
 * descriptor stands for the lock, from a successful Take until the destructor closes it.
 */
#include "platform/program_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace vm {

std::filesystem::path ProgramFolderLockPath(const std::filesystem::path& programFolder) {
  return programFolder / "velmora.lock";
}

ProgramFolderLock::~ProgramFolderLock() {
  if (fd_ >= 0) ::close(fd_);
}

ProgramFolderLock::Outcome ProgramFolderLock::Take(const std::filesystem::path& programFolder) {
  if (fd_ >= 0) return Outcome::Held;
  const int fd =
      ::open(ProgramFolderLockPath(programFolder).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return Outcome::Failed;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Read before close, which may change errno.
    const bool inUse = errno == EWOULDBLOCK;
    ::close(fd);
    return inUse ? Outcome::InUse : Outcome::Failed;
  }
  fd_ = fd;
  return Outcome::Held;
}

}  // namespace vm
