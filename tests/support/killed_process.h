#pragma once
// Work run in a process of its own that may be killed part-way, as a crash,
// a kill -9 or a power cut stops the program: the test then looks at what
// the work left on the disk. KillingMover puts the kill at a chosen step of
// a set of files being replaced.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <system_error>

#include "saving/file_set.h"

namespace vm::testing {

enum class WorkEnd { Killed, Finished, Other };

// Runs `work` in a forked process and says how that process ended: killed
// (SIGKILL), finished, or otherwise (a crash of its own, or the guard that
// ends a process left hanging).
inline WorkEnd RunInOwnProcess(const std::function<void()>& work) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::alarm(30);
    work();
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) return WorkEnd::Killed;
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return WorkEnd::Finished;
  return WorkEnd::Other;
}

inline void Die() { ::raise(SIGKILL); }

// Renames and removes as the program's mover does, but kills its process
// once `stepsBeforeKill` steps (moves and removals) are done. With `failAt`
// (counting moves from 1) that move fails first, as on a full disk, so that
// a later kill falls in the undoing of the set.
class KillingMover final : public FileMover {
 public:
  explicit KillingMover(int stepsBeforeKill, int failAt = 0)
      : stepsBeforeKill_(stepsBeforeKill), failAt_(failAt) {}
  void Move(const std::filesystem::path& from, const std::filesystem::path& to,
            std::error_code& ec) override {
    Step();
    if (++moves_ == failAt_) {
      ec = std::make_error_code(std::errc::no_space_on_device);
      return;
    }
    std::filesystem::rename(from, to, ec);
  }
  void Remove(const std::filesystem::path& path, std::error_code& ec) override {
    Step();
    std::filesystem::remove(path, ec);
  }

 private:
  void Step() {
    if (steps_++ == stepsBeforeKill_) Die();
  }
  int stepsBeforeKill_;
  int failAt_;
  int steps_ = 0;
  int moves_ = 0;
};

}  // namespace vm::testing
