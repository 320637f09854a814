#pragma once
// A second copy of the program in a process of its own: a child process
// that takes the lock of a program folder and keeps it until it is killed,
// as a running copy of the program does.
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "saving/program_folder_lock.h"

namespace vm::testing {

class OtherCopy {
 public:
  explicit OtherCopy(const std::filesystem::path& folder) {
    // Everything the child needs is made before the fork: a process with
    // threads may only make system calls in its child, not allocate.
    const std::string lockPath = ProgramFolderLockPath(folder).string();
    int ready[2];
    if (::pipe(ready) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(ready[0]);
      // The lock as the program takes it: on its file, without waiting.
      const int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
      const char taken = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? 'y' : 'n';
      if (::write(ready[1], &taken, 1) != 1) ::_exit(1);
      for (;;) ::pause();
    }
    ::close(ready[1]);
    char taken = 'n';
    holds_ = pid_ > 0 && ::read(ready[0], &taken, 1) == 1 && taken == 'y';
    ::close(ready[0]);
  }
  ~OtherCopy() { Kill(); }
  bool holds() const { return holds_; }
  // Ends it as a crash would: no chance to let anything go itself.
  void Kill() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
  bool holds_ = false;
};

}  // namespace vm::testing
