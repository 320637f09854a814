#include "saving/program_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/text_file.h"
#include "saving/save_file.h"

namespace vm {
namespace {

// Who may use the folder may open its lock file: the folder's read and write
// permissions for its group and the others, and the owner's own.
void ShareWithFolderUsers(int fd, const std::filesystem::path& folder) {
  struct stat info {};
  if (::stat(folder.c_str(), &info) != 0) return;
  ::fchmod(fd, (info.st_mode & (S_IRGRP | S_IWGRP | S_IROTH | S_IWOTH)) | S_IRUSR | S_IWUSR);
}

int OpenLockFile(const std::filesystem::path& folder) {
  const std::filesystem::path path = ProgramFolderLockPath(folder);
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
  if (fd >= 0) {
    ShareWithFolderUsers(fd, folder);
    return fd;
  }
  fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
  // A lock file of another user, or one on a read-only disk: the lock is
  // the same on a descriptor that only reads.
  if (fd < 0) fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  return fd;
}

}  // namespace

std::filesystem::path ProgramFolderLockPath(const std::filesystem::path& programFolder) {
  return programFolder / "velmora.lock";
}

ProgramFolderLock::~ProgramFolderLock() {
  if (fd_ >= 0) ::close(fd_);
}

ProgramFolderLock::Outcome ProgramFolderLock::Take(const std::filesystem::path& programFolder) {
  if (fd_ >= 0) return Outcome::Held;
  const int fd = OpenLockFile(programFolder);
  if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
    fd_ = fd;
    return Outcome::Held;
  }
  const bool inUse = fd >= 0 && errno == EWOULDBLOCK;
  if (fd >= 0) ::close(fd);
  if (inUse) return Outcome::InUse;
  return FolderWritable(programFolder) ? Outcome::NoLock : Outcome::ReadOnly;
}

}  // namespace vm
