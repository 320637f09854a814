#include "platform/file_set.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/file_set_record.h"
#include "support/temp_folder.h"

namespace vm {
namespace {
namespace fs = std::filesystem;

TEST(ReplaceFileSet, PutsTheSetInPlaceAndRemovesWhatItDrops) {
  testing::TempFolder dir;
  const testing::TempFolder home;  // the program folder
  dir.Write("a", "old a");
  dir.Write("gone", "old");
  dir.Write("a.part", "new a");
  dir.Write("b.part", "new b");
  std::vector<FileReplacement> set = {{dir.path() / "a.part", dir.path() / "a"},
                                      {dir.path() / "b.part", dir.path() / "b"},
                                      {fs::path(), dir.path() / "gone"}};
  ASSERT_TRUE(ReplaceFileSet(set, home.path()));
  EXPECT_EQ(dir.Read("a"), "new a");
  EXPECT_EQ(dir.Read("b"), "new b");
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir.path()))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"a", "b"}));
}

TEST(ReplaceFileSet, AnEarlierFileThatCanNotBeSetAsideStopsEverything) {
  // What lies where "b" would be set aside: a folder, or a user's own file,
  // which stays as it is.
  for (const bool usersFile : {false, true}) {
    SCOPED_TRACE(usersFile ? "a user's file" : "a folder");
    testing::TempFolder dir;
    const testing::TempFolder home;  // the program folder
    dir.Write("a", "old a");
    dir.Write("b", "old b");
    dir.Write("a.part", "new a");
    dir.Write("b.part", "new b");
    if (usersFile) {
      dir.Write("b,velmora-previous", "the user's");
    } else {
      fs::create_directories(SetAsidePath(dir.path() / "b") / "x");
    }
    std::string error;
    bool restored = false;
    EXPECT_FALSE(ReplaceFileSet(
        {{dir.path() / "a.part", dir.path() / "a"}, {dir.path() / "b.part", dir.path() / "b"}},
        home.path(), &error, &restored));
    EXPECT_TRUE(restored);
    EXPECT_NE(error.find("Can not set aside"), std::string::npos) << error;
    EXPECT_EQ(dir.Read("a"), "old a");
    EXPECT_EQ(dir.Read("b"), "old b");
    EXPECT_FALSE(fs::exists(dir.path() / "a.part"));
    EXPECT_FALSE(fs::exists(SetAsidePath(dir.path() / "a")));
    EXPECT_FALSE(fs::exists(FileSetRecordPath(dir.path() / "a")));
    if (usersFile) {
      EXPECT_EQ(dir.Read("b,velmora-previous"), "the user's");
    }
  }
}

// A user's own files named as other programs set files aside ("T1.DAT.old",
// "T1.DAT.bak") are neither replaced by the set-aside copy nor removed with it.
TEST(ReplaceFileSet, LeavesTheUsersOwnFilesBesideTheSet) {
  testing::TempFolder dir;
  const testing::TempFolder home;  // the program folder
  dir.Write("T1.DAT", "old test");
  dir.Write("T1.DAT.part", "new test");
  for (const char* mine : {"T1.DAT.old", "T1.DAT.bak", "T1.DAT~"}) dir.Write(mine, "mine");
  ASSERT_TRUE(ReplaceFileSet({{dir.path() / "T1.DAT.part", dir.path() / "T1.DAT"}}, home.path()));
  EXPECT_EQ(dir.Read("T1.DAT"), "new test");
  for (const char* mine : {"T1.DAT.old", "T1.DAT.bak", "T1.DAT~"})
    EXPECT_EQ(dir.Read(mine), "mine");
  EXPECT_FALSE(fs::exists(SetAsidePath(dir.path() / "T1.DAT")));
}

}  // namespace
}  // namespace vm
