// Leaves a test's re-save cut off in a program folder, as a kill leaves it:
// the test T1 of the test folder SAVEDDTA/D saved ("then"), then saved again
// ("now") in a process killed after <steps> steps of its set. Built against
// the core of either release (run.sh builds one of each), so that the
// records it leaves are written by that release's own code.
//
//   record_maker <program folder> <steps>
//
// Ends with 0 when the save was cut off, 1 when it ran to its end first.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "saving/file_set.h"
#include "saving/save_file.h"

namespace {
namespace fs = std::filesystem;

const char* const kEndings[] = {".DAT", ".SPC", ".PLT"};

// Renames and removes as the program does, and kills its process once
// `steps` steps are done.
class KillingMover final : public vm::FileMover {
 public:
  explicit KillingMover(int steps) : steps_(steps) {}
  void Move(const fs::path& from, const fs::path& to, std::error_code& ec) override {
    Step();
    fs::rename(from, to, ec);
  }
  void Remove(const fs::path& path, std::error_code& ec) override {
    Step();
    fs::remove(path, ec);
  }

 private:
  void Step() {
    if (done_++ == steps_) ::raise(SIGKILL);
  }
  int steps_;
  int done_ = 0;
};

bool SaveT1(const fs::path& home, const std::string& bytes, vm::FileMover* mover) {
  const fs::path d = home / "SAVEDDTA" / "D";
  std::vector<vm::FileReplacement> set;
  for (const char* ending : kEndings) {
    const fs::path file = d / (std::string("T1") + ending);
#ifdef VELMORA_LAST_RELEASE_CORE
    // The last release's saves carry the program folder's key, and take the
    // program folder to find it.
    const fs::path staged = vm::FreeStagingPath(file, home);
    if (!vm::WriteStagedFile(staged, "T1 " + bytes + " " + ending, home)) return false;
#else
    const fs::path staged = vm::FreeStagingPath(file);
    if (!vm::WriteStagedFile(staged, "T1 " + bytes + " " + ending)) return false;
#endif
    set.push_back({staged, file});
  }
#ifdef VELMORA_LAST_RELEASE_CORE
  return vm::ReplaceFileSet(set, home, nullptr, nullptr, mover, vm::FileSetKind::Save);
#else
  return vm::ReplaceFileSet(set, nullptr, nullptr, mover, vm::FileSetKind::Save);
#endif
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc != 3) return 2;
  const fs::path home = fs::absolute(argv[1]);
  const int steps = std::atoi(argv[2]);
  fs::create_directories(home / "SAVEDDTA" / "D");
  if (!SaveT1(home, "then", nullptr)) return 2;
  const pid_t pid = ::fork();
  if (pid == 0) {
    KillingMover mover(steps);
    SaveT1(home, "now", &mover);
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL ? 0 : 1;
}
