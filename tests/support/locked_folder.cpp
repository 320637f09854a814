/*
 * Makes folders refuse new entries for an object's lifetime and tests the result by trying to
 * create a file. LockedFolder first removes write permission, then falls back on the immutable
 * flag if the probe still gets through; its destructor undoes both. LockedFolderTree holds one
 * LockedFolder for each folder.
 */
#include "support/locked_folder.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdio>
#include <system_error>

namespace vm::testing {
namespace fs = std::filesystem;

namespace {

bool RefusesNewFiles(const fs::path& folder) {
  const fs::path probe = folder / ".lock-probe";
  std::FILE* f = std::fopen(probe.c_str(), "wb");
  // Any failure to create the probe counts as a refusal, whatever its cause.
  if (!f) return true;
  std::fclose(f);
  std::error_code ignored;
  fs::remove(probe, ignored);
  return false;
}

// Sets or clears the folder's immutable flag, as chattr does, without a
// shell between the test and the path.
bool SetUnchangeable(const fs::path& folder, bool on) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  int flags = 0;
  // The flags are read first so that only the immutable bit changes and the folder's others are
  // written back as they were.
  bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  if (done) {
    flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
    done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  }
  ::close(fd);
  return done;
}

}  // namespace

LockedFolder::LockedFolder(fs::path folder) : folder_(std::move(folder)) {
  std::error_code ignored;
  fs::permissions(folder_,
                  fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove, ignored);
  locked_ = RefusesNewFiles(folder_);
  if (!locked_) {
    unchangeable_ = SetUnchangeable(folder_, true);
    // Probed again, since a flag that was accepted must also be seen to work.
    locked_ = unchangeable_ && RefusesNewFiles(folder_);
  }
}

LockedFolderTree::LockedFolderTree(const fs::path& top) {
  std::vector<fs::path> folders = {top};
  // The list is complete before the first lock is set.
  for (const auto& entry : fs::recursive_directory_iterator(top))
    if (entry.is_directory()) folders.push_back(entry.path());
  for (const fs::path& folder : folders) {
    folders_.push_back(std::make_unique<LockedFolder>(folder));
    locked_ = locked_ && folders_.back()->locked();
  }
}

LockedFolder::~LockedFolder() {
  // The flag goes first: while it is set, the system refuses a change of permissions, even to the
  // superuser.
  if (unchangeable_) SetUnchangeable(folder_, false);
  std::error_code ignored;
  fs::permissions(folder_, fs::perms::owner_write, fs::perm_options::add, ignored);
}

}  // namespace vm::testing
