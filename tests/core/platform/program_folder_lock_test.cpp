#include "saving/program_folder_lock.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "support/other_copy.h"
#include "support/temp_folder.h"

namespace vm {
namespace {

using Outcome = ProgramFolderLock::Outcome;

TEST(ProgramFolderLock, ASecondCopyOnTheSameFolderIsRefusedWhileTheFirstRuns) {
  testing::TempFolder folder, otherFolder;
  testing::OtherCopy first(folder.path());
  ASSERT_TRUE(first.holds());

  ProgramFolderLock second;
  EXPECT_EQ(second.Take(folder.path()), Outcome::InUse);
  EXPECT_FALSE(second.Held());
  // A copy on a folder of its own runs beside it.
  ProgramFolderLock elsewhere;
  EXPECT_EQ(elsewhere.Take(otherFolder.path()), Outcome::Held);

  // The first copy ends without tidying up: its lock goes with it.
  first.Kill();
  EXPECT_EQ(second.Take(folder.path()), Outcome::Held);
  EXPECT_TRUE(second.Held());
  testing::OtherCopy third(folder.path());
  EXPECT_FALSE(third.holds());
}

TEST(ProgramFolderLock, AFolderThatCanNotBeWrittenIsNoRunningCopy) {
  testing::TempFolder folder;
  ProgramFolderLock lock;
  EXPECT_EQ(lock.Take(folder.path() / "missing"), Outcome::ReadOnly);
  EXPECT_FALSE(lock.Held());
}

// Every user of a shared folder must be able to open the lock file, whatever
// the umask of the one who made it.
TEST(ProgramFolderLock, TheLockFileOpensToWhoeverMayUseTheFolder) {
  const struct {
    mode_t folder;
    mode_t lockFile;
  } cases[] = {{0700, 0600}, {0755, 0644}, {0775, 0664}, {0777, 0666}, {0711, 0600}};
  // Put back however the test ends, for the tests after it in this process.
  struct UmaskFor {
    mode_t before;
    explicit UmaskFor(mode_t mask) : before(::umask(mask)) {}
    ~UmaskFor() { ::umask(before); }
  } umaskFor(077);
  for (const auto& c : cases) {
    testing::TempFolder folder;
    ASSERT_EQ(::chmod(folder.path().c_str(), c.folder), 0);
    ProgramFolderLock lock;
    EXPECT_EQ(lock.Take(folder.path()), Outcome::Held);
    struct stat info {};
    ASSERT_EQ(::stat(ProgramFolderLockPath(folder.path()).c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, c.lockFile) << std::oct << c.folder;
  }
}

}  // namespace
}  // namespace vm
