#include "saving/whole_new_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace vm {
namespace {

// 0, or the error number of the first failure.
int WriteAll(int fd, std::string_view bytes, bool sync) {
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return EIO;
    written += static_cast<std::size_t>(n);
  }
  if (sync && ::fsync(fd) != 0) return errno;
  return 0;
}

std::string FolderOf(const std::string& name) {
  const std::size_t slash = name.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : name.substr(0, slash);
}

// Locks the open file `fd` for writing, waiting for a holder that came
// first; false where the file system gives no locks.
bool LockForWriting(int fd) {
  struct flock lock {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  for (;;) {
    if (::fcntl(fd, F_OFD_SETLKW, &lock) == 0) return true;
    if (errno != EINTR) return false;
  }
}

// Whether the name `name` still holds the open file `fd`.
bool NameHolds(int folderFd, const std::string& name, int fd) {
  struct stat opened {}, there {};
  return ::fstat(fd, &opened) == 0 &&
         ::fstatat(folderFd, name.c_str(), &there, AT_SYMLINK_NOFOLLOW) == 0 &&
         opened.st_dev == there.st_dev && opened.st_ino == there.st_ino;
}

// The file made under its name and written there: a kill in between
// leaves it cut off. With `held`, it is locked before its first byte; a
// start that locked it first, found it empty and took it away leaves the
// name free, and the file is made again.
int WriteInPlace(int folderFd, const std::string& name, std::string_view bytes, unsigned mode,
                 bool sync, int* held) {
  int fd = -1;
  for (int attempt = 0;; ++attempt) {
    fd = ::openat(folderFd, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                  mode);
    if (fd < 0) return errno;
    if (!held) break;
    if (!LockForWriting(fd)) {
      *held = -1;
      break;
    }
    if (NameHolds(folderFd, name, fd) || attempt == 3) {
      *held = fd;
      break;
    }
    ::close(fd);
  }
  int failure = WriteAll(fd, bytes, sync);
  if (failure != 0) ::unlinkat(folderFd, name.c_str(), 0);
  if (held && *held == fd && failure == 0) return 0;
  if (held) *held = -1;
  if (::close(fd) != 0 && failure == 0) failure = errno;
  return failure;
}

}  // namespace

int WriteWholeNewFileAt(int folderFd, const std::string& name, std::string_view bytes,
                        unsigned mode, bool sync, int* held) {
  if (held) *held = -1;
  const int fd = ::openat(folderFd, FolderOf(name).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
  // No unnamed file here (the file system makes none, or the folder is
  // not there): the way in place gives the answer.
  if (fd < 0) return WriteInPlace(folderFd, name, bytes, mode, sync, held);
  // Locked before it has a name: no start ever finds it unlocked while
  // this process lives.
  const bool locked = held && LockForWriting(fd);
  int failure = WriteAll(fd, bytes, sync);
  if (failure == 0) {
    // Naming the unnamed file by its descriptor needs no privilege; the
    // name is never followed, so a link there is a file in the way.
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    if (::linkat(AT_FDCWD, self.c_str(), folderFd, name.c_str(), AT_SYMLINK_FOLLOW) != 0) {
      failure = errno;
      // Without /proc the file is written in place as before.
      if (failure == ENOENT && ::access("/proc/self/fd", F_OK) != 0) {
        ::close(fd);
        return WriteInPlace(folderFd, name, bytes, mode, sync, held);
      }
    }
  }
  if (failure == 0 && locked) {
    *held = fd;
    return 0;
  }
  ::close(fd);
  return failure;
}

}  // namespace vm
