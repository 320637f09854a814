#include "platform/program_folder_lock.h"

#include <gtest/gtest.h>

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
  EXPECT_EQ(lock.Take(folder.path() / "missing"), Outcome::Failed);
  EXPECT_FALSE(lock.Held());
}

}  // namespace
}  // namespace vm
