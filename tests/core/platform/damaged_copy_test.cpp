// A damaged file's bytes kept beside it: under a name no file holds, never
// over a file of the user's, and once for the same bytes.
#include "saving/damaged_copy.h"

#include <gtest/gtest.h>

#include "platform/text_file.h"
#include "saving/save_file.h"
#include "support/locked_folder.h"
#include "support/temp_folder.h"

namespace vm {
namespace {
namespace fs = std::filesystem;

TEST(KeepDamagedCopy, TakesTheFirstFreeNameAndLeavesEveryOtherFileAsItWas) {
  testing::TempFolder dir;
  auto path = dir.Write("VMPCNFG.QRV", "damaged now");
  dir.Write("VMPCNFG.QRV.damaged", "damaged before");
  // A folder takes a name just as a file does, so both the first name and the second are passed
  // over here.
  fs::create_directory(dir.path() / "VMPCNFG.QRV.damaged (2)");
  auto copy = KeepDamagedCopy(path);
  ASSERT_TRUE(copy);
  EXPECT_TRUE(copy->made);
  EXPECT_EQ(copy->path, dir.path() / "VMPCNFG.QRV.damaged (3)");
  EXPECT_EQ(dir.Read("VMPCNFG.QRV.damaged (3)"), "damaged now");
  EXPECT_EQ(dir.Read("VMPCNFG.QRV.damaged"), "damaged before");
  EXPECT_TRUE(fs::is_directory(dir.path() / "VMPCNFG.QRV.damaged (2)"));
  EXPECT_EQ(dir.Read("VMPCNFG.QRV"), "damaged now");
  // The copy's staging file must be gone once the copy has its name.
  EXPECT_FALSE(fs::exists(StagingPath(copy->path)));
}

TEST(KeepDamagedCopy, TheSameBytesAreKeptOnce) {
  testing::TempFolder dir;
  auto path = dir.Write("pref", "damaged");
  // Other bytes under the first name do not end the search: the match under (2) is found, and its
  // path is answered with made false.
  dir.Write("pref.damaged", "the user's own");
  dir.Write("pref.damaged (2)", "damaged");
  auto copy = KeepDamagedCopy(path);
  ASSERT_TRUE(copy);
  EXPECT_FALSE(copy->made);
  EXPECT_EQ(copy->path, dir.path() / "pref.damaged (2)");
  EXPECT_FALSE(fs::exists(dir.path() / "pref.damaged (3)"));
}

TEST(KeepDamagedCopy, SaysWhyWhenNoCopyCanBeMade) {
  testing::TempFolder dir;
  auto path = dir.Write("engine.QRV", "damaged");
  std::string error;
  EXPECT_FALSE(KeepDamagedCopy(dir.path() / "missing.QRV", &error));
  EXPECT_EQ(error, "Can not read the file " + (dir.path() / "missing.QRV").string());

  // The first name carries no number and the last ends in (99). Folders hold every one of them, so
  // no name is free and none holds the same bytes.
  for (int n = 1; n <= kMaxDamagedCopies; ++n) fs::create_directory(DamagedCopyPath(path, n));
  EXPECT_FALSE(KeepDamagedCopy(path, &error));
  EXPECT_EQ(error, "Every name from engine.QRV.damaged to engine.QRV.damaged (99) is taken");
  // The names must be free again before the folder is locked: otherwise the next call could fail
  // for want of a name, and a read-only folder would not let them be removed.
  for (int n = 1; n <= kMaxDamagedCopies; ++n) fs::remove(DamagedCopyPath(path, n));

  testing::LockedFolder locked(dir.path());
  if (!locked.locked()) GTEST_SKIP() << "this file system can not make a folder read-only";
  EXPECT_FALSE(KeepDamagedCopy(path, &error));
  // The same string served the calls before, so the comparison also shows that each failure
  // replaces the earlier message.
  EXPECT_EQ(error, "Can not write the file " + DamagedCopyPath(path).string() +
                       ": the folder is read-only");
  EXPECT_FALSE(fs::exists(DamagedCopyPath(path)));
}

}  // namespace
}  // namespace vm
