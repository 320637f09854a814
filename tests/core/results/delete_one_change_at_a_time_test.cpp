// A test's delete is a change of its folder like any other: while another
// program's change holds the folder and does not end, nothing of the test
// goes, not even a file the user made a link, and the user is told why;
// once that change is over, the same delete takes the test whole and
// leaves the file the link led to.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <map>
#include <string>

#include "results/test_library_edits.h"
#include "saving/record_lock.h"
#include "support/folder_tree.h"
#include "support/temp_folder.h"

namespace vm {
namespace {
namespace fs = std::filesystem;

using Listing = std::map<std::string, std::string>;
// The folders these tests change hold files and links alone.
Listing ListingOf(const fs::path& folder) { return testing::Tree(folder); }

// Another program's change at work in `folder`: a process of its own holds
// the folder's change lock until it is ended.
class ChangeAtWork {
 public:
  explicit ChangeAtWork(const fs::path& folder) {
    int ready[2];
    if (::pipe(ready) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(ready[0]);
      const FolderChangeLock held(folder, std::chrono::milliseconds(0));
      const char taken = held.Held() ? 'y' : 'n';
      (void)!::write(ready[1], &taken, 1);
      ::pause();
      ::_exit(0);
    }
    ::close(ready[1]);
    char taken = 'n';
    if (pid_ > 0 && ::read(ready[0], &taken, 1) == 1) held_ = taken == 'y';
    ::close(ready[0]);
  }
  ~ChangeAtWork() { End(); }
  void End() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }
  bool held() const { return held_; }

 private:
  pid_t pid_ = -1;
  bool held_ = false;
};

TEST(DeleteOneChangeAtATime, ALinkOfTheTestWaitsForAnotherProgramsChangeInItsFolder) {
  testing::TempFolder home, away;
  const fs::path dyno = home.path() / "SAVEDDTA" / "DYNO1";
  for (const char* name : {"T1.DAT", "T1.PLT", "T2.DAT", "T2.SPC", "T2.PLT"})
    home.Write(std::string("SAVEDDTA/DYNO1/") + name, std::string("bytes of ") + name);
  // The specs go as a link, before the test's plain files.
  const fs::path specs = away.Write("T1.SPC", "bytes of T1.SPC");
  fs::create_symlink(specs, dyno / "T1.SPC");
  const Listing before = ListingOf(dyno);

  ChangeAtWork other(dyno);
  if (!other.held()) GTEST_SKIP() << "this file system gives no lock on a folder";
  const EditRefusal refused = DeleteTest(home.path(), "DYNO1", "T1.DAT");
  ASSERT_TRUE(refused.has_value());
  EXPECT_NE(refused->find(kAnotherChangeAtWork), std::string::npos) << *refused;
  for (const char* name : {"T1.SPC", "T1.DAT", "T1.PLT"})
    EXPECT_NE(refused->find(std::string("\r") + name), std::string::npos) << name;
  EXPECT_EQ(ListingOf(dyno), before);

  // The other change over, the user's delete again goes through whole.
  other.End();
  EXPECT_EQ(DeleteTest(home.path(), "DYNO1", "T1.DAT"), std::nullopt);
  for (const auto& [name, what] : ListingOf(dyno)) EXPECT_FALSE(name.starts_with("T1.")) << name;
  EXPECT_EQ(ListingOf(dyno).size(), 3u);
  EXPECT_EQ(ListingOf(away.path()), (Listing{{"T1.SPC", "bytes of T1.SPC"}}));
}

// A copy into a folder, and a renaming in it, wait alike for another
// program's change there: held past their patience they are refused in
// words and the folder stays as it was; once it is over they go through.
TEST(DeleteOneChangeAtATime, ACopyAndARenamingWaitForAnotherProgramsChangeInTheirFolder) {
  for (const bool renaming : {false, true}) {
    SCOPED_TRACE(renaming ? "renaming" : "copy");
    testing::TempFolder home;
    for (const char* name : {"T1.DAT", "T1.SPC", "T1.PLT"})
      home.Write(std::string("SAVEDDTA/DYNO1/") + name, std::string("bytes of ") + name);
    fs::create_directories(home.path() / "SAVEDDTA" / "DYNO2");
    const fs::path changed = home.path() / "SAVEDDTA" / (renaming ? "DYNO1" : "DYNO2");
    const Listing before = ListingOf(changed);
    auto change = [&] {
      return renaming ? RenameTest(home.path(), "DYNO1", "T1.DAT", "T9")
                      : CopyTest(home.path(), "DYNO1", "T1.DAT", "DYNO2");
    };

    ChangeAtWork other(changed);
    if (!other.held()) GTEST_SKIP() << "this file system gives no lock on a folder";
    const EditRefusal refused = change();
    ASSERT_TRUE(refused.has_value());
    EXPECT_NE(refused->find(kAnotherChangeAtWork), std::string::npos) << *refused;
    EXPECT_EQ(ListingOf(changed), before);

    other.End();
    EXPECT_EQ(change(), std::nullopt);
    const Listing after = ListingOf(changed);
    for (const char* ending : {".DAT", ".SPC", ".PLT"})
      EXPECT_EQ(after.count(std::string(renaming ? "T9" : "T1") + ending), 1u) << ending;
  }
}

}  // namespace
}  // namespace vm
