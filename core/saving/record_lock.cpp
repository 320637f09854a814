#include "saving/record_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <utility>
#include <vector>

#include "saving/opened_folder.h"
#include "saving/whole_new_file.h"

namespace vm {
namespace fs = std::filesystem;
namespace {

// A lock on the whole file, of the open file itself (not of the process),
// so that a descriptor kept for a record and one a start opens on it in
// the same process are two holders, as between two processes.
bool Lock(int fd, short type, bool wait, int& failure) {
  struct flock lock {};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  for (;;) {
    if (::fcntl(fd, wait ? F_OFD_SETLKW : F_OFD_SETLK, &lock) == 0) return true;
    if (errno != EINTR) break;
  }
  failure = errno;
  return false;
}

struct Held {
  dev_t dev;
  ino_t ino;
  int fd;
};

// The records this process holds, by the path it wrote each as. A change
// spans several calls (its staged files' records are written by one, the
// set's record taken over and removed by another), so the locks live here
// until the names they guard are gone.
std::mutex heldMutex;
std::map<std::string, std::vector<Held>>& HeldRecords() {
  static std::map<std::string, std::vector<Held>> held;
  return held;
}

std::string Key(const fs::path& path) { return fs::absolute(path).lexically_normal().string(); }

void Keep(const fs::path& path, int fd) {
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    ::close(fd);
    return;
  }
  const std::lock_guard guard(heldMutex);
  HeldRecords()[Key(path)].push_back({info.st_dev, info.st_ino, fd});
}

// Lets go every lock kept for `key` whose file `there` no longer is.
void LetGoUnless(const std::string& key, const struct stat* there) {
  const std::lock_guard guard(heldMutex);
  auto it = HeldRecords().find(key);
  if (it == HeldRecords().end()) return;
  std::erase_if(it->second, [&](const Held& h) {
    if (there && there->st_dev == h.dev && there->st_ino == h.ino) return false;
    ::close(h.fd);
    return true;
  });
  if (it->second.empty()) HeldRecords().erase(it);
}

}  // namespace

bool HeldByAnother(int errorNumber) { return errorNumber == EAGAIN || errorNumber == EACCES; }

int CreateHeldRecordAt(int folderFd, const std::string& name, std::string_view bytes, bool sync) {
  int held = -1;
  const int failure = WriteWholeNewFileAt(folderFd, name, bytes, 0666, sync, &held);
  if (failure != 0 || held < 0) return failure;
  // The path is known only as the folder's: kept by the descriptor's name.
  char folder[64];
  std::snprintf(folder, sizeof folder, "/proc/self/fd/%d", folderFd);
  std::error_code ec;
  const fs::path where =
      folderFd == AT_FDCWD ? fs::current_path(ec) : fs::read_symlink(folder, ec);
  Keep(where / name, held);
  return 0;
}

int CreateHeldRecord(const fs::path& path, std::string_view bytes, bool sync) {
  int held = -1;
  const int failure = WriteWholeNewFileAt(AT_FDCWD, path.string(), bytes, 0666, sync, &held);
  if (failure == 0 && held >= 0) Keep(path, held);
  return failure;
}

void LetGoRecord(const fs::path& path) {
  struct stat there {};
  const bool present = ::lstat(path.c_str(), &there) == 0;
  LetGoUnless(Key(path), present ? &there : nullptr);
}

void GiveUpRecord(const fs::path& path) { LetGoUnless(Key(path), nullptr); }

void LetGoRecordAt(int folderFd, const fs::path& folderPath, const std::string& name) {
  struct stat there {};
  const bool present = ::fstatat(folderFd, name.c_str(), &there, AT_SYMLINK_NOFOLLOW) == 0;
  char folder[64];
  std::snprintf(folder, sizeof folder, "/proc/self/fd/%d", folderFd);
  std::error_code ec;
  fs::path where = fs::read_symlink(folder, ec);
  if (ec) where = folderPath;
  LetGoUnless(Key(where / name), present ? &there : nullptr);
}

void RecordRenamed(const fs::path& from, const fs::path& to) {
  LetGoRecord(to);
  const std::lock_guard guard(heldMutex);
  auto it = HeldRecords().find(Key(from));
  if (it == HeldRecords().end()) return;
  std::vector<Held> moved = std::move(it->second);
  HeldRecords().erase(it);
  auto& into = HeldRecords()[Key(to)];
  into.insert(into.end(), moved.begin(), moved.end());
}

RecordLock::RecordLock(const OpenedFolder& folder, std::string_view name) {
  const std::string own(name);
  // For writing where it may be, so that the lock excludes every other
  // start's as well as the writer's; else for reading, which still meets
  // the writer's.
  bool writable = true;
  fd_ = ::openat(folder.fd_, own.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
  if (fd_ < 0 && (errno == EACCES || errno == EROFS || errno == EPERM)) {
    writable = false;
    fd_ = ::openat(folder.fd_, own.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
  }
  struct stat opened {};
  if (fd_ < 0 || ::fstat(fd_, &opened) != 0 || !S_ISREG(opened.st_mode)) {
    state_ = State::Gone;
    return;
  }
  int failure = 0;
  if (!Lock(fd_, writable ? F_WRLCK : F_RDLCK, false, failure)) {
    state_ = HeldByAnother(failure) ? State::InUse : State::Refused;
    if (state_ == State::InUse) return;
  } else {
    state_ = State::Taken;
  }
  // The name still holds the file locked: a writer that finished and
  // removed it, or put a newer record of its change in its place, leaves
  // nothing here to act on.
  struct stat there {};
  if (::fstatat(folder.fd_, own.c_str(), &there, AT_SYMLINK_NOFOLLOW) != 0 ||
      there.st_dev != opened.st_dev || there.st_ino != opened.st_ino)
    state_ = State::Gone;
}

FolderChangeLock::FolderChangeLock(const fs::path& folder, std::chrono::milliseconds patience) {
  fd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  Take(patience);
}

FolderChangeLock::FolderChangeLock(const OpenedFolder& folder, std::chrono::milliseconds patience) {
  fd_ = ::openat(folder.fd_, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  Take(patience);
}

namespace {
// The folders whose change lock this process holds, by device and number:
// a lock on a folder opened anew would wait for this process's own.
std::set<std::pair<dev_t, ino_t>>& FoldersLockedHere() {
  static std::set<std::pair<dev_t, ino_t>> locked;
  return locked;
}
}  // namespace

void FolderChangeLock::Take(std::chrono::milliseconds patience) {
  if (fd_ < 0) return;
  struct stat folder {};
  if (::fstat(fd_, &folder) == 0 &&
      FoldersLockedHere().count({folder.st_dev, folder.st_ino}) > 0) {
    ::close(fd_);
    fd_ = -1;
    return;
  }
  const auto until = std::chrono::steady_clock::now() + patience;
  for (;;) {
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
      outer_ = std::pair{folder.st_dev, folder.st_ino};
      FoldersLockedHere().insert(*outer_);
      return;
    }
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK) break;  // no such lock here: the change goes on
    if (std::chrono::steady_clock::now() >= until) {
      busy_ = true;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  ::close(fd_);
  fd_ = -1;
}

FolderChangeLock::~FolderChangeLock() {
  if (outer_) FoldersLockedHere().erase(*outer_);
  if (fd_ >= 0) ::close(fd_);
}

RecordLock::RecordLock(RecordLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), state_(other.state_) {}

RecordLock::~RecordLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace vm
