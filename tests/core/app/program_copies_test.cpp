// Two copies of the program on one program folder, each in a process of its
// own (support/program_copy): whatever the lock file and the file system,
// no run entered in the history list is lost unless the user was told that
// it could be.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "saving/program_folder_lock.h"
#include "settings/config_file.h"
#include "support/temp_folder.h"
#include "support/test_paths.h"

namespace vm::testing {
namespace {
namespace fs = std::filesystem;

constexpr int kRuns = 5;
// Who the copies run as where the test may choose (as the superuser): a
// user whose lock file is not theirs, and the other user who made it.
constexpr uid_t kUser = 65534;
constexpr uid_t kOtherUser = 65533;

// A copy of the program started on `folder`, talked to through its input
// and output.
class Copy {
 public:
  Copy(const fs::path& folder, const std::string& name, bool answerYes, bool noLocks,
       const std::string& user) {
    int in[2], out[2];
    if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0) return;
    std::vector<std::string> args = {::velmora_tests::ProgramCopyPath(), folder.string(), name,
                                     std::to_string(kRuns), answerYes ? "yes" : "no"};
    if (!user.empty()) args.push_back(user);
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(in[0], 0);
      ::dup2(out[1], 1);
      for (int fd : {in[0], in[1], out[0], out[1]}) ::close(fd);
      if (noLocks) {
        ::setenv("LD_PRELOAD", ::velmora_tests::NoFlockLibraryPath(), 1);
        // A sanitized copy lets a library be loaded before its runtime.
        const char* asan = std::getenv("ASAN_OPTIONS");
        const std::string options =
            std::string(asan ? asan : "") + (asan ? ":" : "") + "verify_asan_link_order=0";
        ::setenv("ASAN_OPTIONS", options.c_str(), 1);
      }
      std::vector<char*> argv;
      for (std::string& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      ::execv(argv[0], argv.data());
      ::_exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    input_ = in[1];
    output_ = ::fdopen(out[0], "r");
  }
  ~Copy() {
    Tell(false);
    End();
    if (output_) std::fclose(output_);
  }

  // Reads its output up to "started", or to its end when it does not start.
  void AwaitStart() {
    for (std::string line; ReadLine(line);) {
      if (line == "asked") asked = true;
      if (line == "started") {
        started = true;
        return;
      }
    }
  }
  // Lets it enter its runs and waits until they are in the history list.
  bool EnterRuns() {
    Tell(true);
    std::string line;
    return ReadLine(line) && line == "entered";
  }
  // Ends its input, and so the copy; its exit code.
  int End() {
    Tell(false);
    if (pid_ > 0) {
      int status = 0;
      ::waitpid(pid_, &status, 0);
      pid_ = -1;
      exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    return exitCode;
  }
  // Ends it as a crash would.
  void Kill() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

  bool asked = false;
  bool started = false;
  int exitCode = -1;

 private:
  bool ReadLine(std::string& line) {
    line.clear();
    if (!output_) return false;
    for (int c; (c = std::fgetc(output_)) != EOF;) {
      if (c == '\n') return true;
      line += static_cast<char>(c);
    }
    return false;
  }
  void Tell(bool go) {
    if (input_ < 0) return;
    if (go) {
      if (::write(input_, "go\n", 3) != 3) {
      }
      return;
    }
    ::close(input_);
    input_ = -1;
  }

  pid_t pid_ = -1;
  int input_ = -1;
  std::FILE* output_ = nullptr;
};

struct Case {
  const char* what;
  bool foreignLockFile;  // left by another user of the folder, for reading only
  bool noLocks;          // the file system gives no locks
  bool secondSaysYes;    // the user's answer in the second copy, when asked
  bool firstKilled;      // the first copy ends as in a crash before the second starts
  int secondExit;        // 0 ran, 3 refused as a second copy, 4 quit after the question
  bool bothAsked;
};

class ProgramCopies : public ::testing::TestWithParam<Case> {};

std::vector<std::string> HistoryTitles(const fs::path& folder) {
  ConfigData config;
  EngineData engine;
  ReadWriteConfig(1, config, engine, folder);
  return {config.History.HistoryTitles.begin(), config.History.HistoryTitles.end()};
}

TEST_P(ProgramCopies, NoHistoryEntryIsLostWithoutAWord) {
  const Case& c = GetParam();
  TempFolder folder;
  const bool superuser = ::geteuid() == 0;
  // The superuser opens any file for writing: the copies then run as a user
  // the lock file's owner and permissions hold for.
  const std::string user = superuser && c.foreignLockFile ? std::to_string(kUser) : "";
  if (c.foreignLockFile) {
    const fs::path lockFile = ProgramFolderLockPath(folder.path());
    folder.Write(lockFile.filename().string(), "");
    ::chmod(lockFile.c_str(), 0444);
    if (superuser) {
      ASSERT_EQ(::chown(lockFile.c_str(), kOtherUser, kOtherUser), 0);
      ASSERT_EQ(::chmod(lockFile.c_str(), 0644), 0);
      ASSERT_EQ(::chmod(folder.path().c_str(), 0777), 0);
    }
  }

  Copy first(folder.path(), "first", true, c.noLocks, user);
  first.AwaitStart();
  ASSERT_TRUE(first.started);
  if (c.firstKilled) {
    ASSERT_TRUE(first.EnterRuns());
    first.Kill();
  }
  Copy second(folder.path(), "second", c.secondSaysYes, c.noLocks, user);
  second.AwaitStart();
  // Each enters its runs from what it read at its start: a second copy at
  // work would write the first one's runs out of the list.
  if (!c.firstKilled) {
    ASSERT_TRUE(first.EnterRuns());
  }
  if (second.started) {
    ASSERT_TRUE(second.EnterRuns());
  }
  if (!c.firstKilled) {
    EXPECT_EQ(first.End(), 0);
  }
  EXPECT_EQ(second.End(), c.secondExit);
  EXPECT_EQ(first.asked, c.bothAsked);
  EXPECT_EQ(second.asked, c.bothAsked);

  const std::vector<std::string> titles = HistoryTitles(folder.path());
  for (Copy* copy : {&first, &second}) {
    if (!copy->started || copy->asked) continue;
    const std::string name = copy == &first ? "first" : "second";
    for (int run = 1; run <= kRuns; ++run) {
      const std::string title = name + " " + std::to_string(run);
      EXPECT_NE(std::find(titles.begin(), titles.end(), title), titles.end()) << title;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Folders, ProgramCopies,
    ::testing::Values(Case{"own lock file", false, false, true, false, 3, false},
                      Case{"foreign lock file", true, false, true, false, 3, false},
                      Case{"no locks, second quits", false, true, false, false, 4, true},
                      Case{"no locks, both go on", false, true, true, false, 0, true},
                      Case{"lock of a killed copy", false, false, true, true, 0, false}),
    [](const ::testing::TestParamInfo<Case>& info) {
      std::string name = info.param.what;
      std::replace_if(
          name.begin(), name.end(), [](char ch) { return !std::isalnum(ch); }, '_');
      return name;
    });

}  // namespace
}  // namespace vm::testing
