#include "saving/file_set.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "platform/text_file.h"
#include "saving/file_set_record.h"
#include "saving/save_file.h"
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
  ASSERT_TRUE(ReplaceFileSet(set));
  EXPECT_EQ(dir.Read("a"), "new a");
  EXPECT_EQ(dir.Read("b"), "new b");
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir.path()))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"a", "b"}));
}

TEST(ReplaceFileSet, AnEarlierFileThatCanNotBeSetAsideStopsEverything) {
  // What lies under every name "b" could be set aside under: folders, or a
  // user's own files, which stay as they are.
  for (const bool usersFile : {false, true}) {
    SCOPED_TRACE(usersFile ? "a user's file" : "a folder");
    testing::TempFolder dir;
    const testing::TempFolder home;  // the program folder
    dir.Write("a", "old a");
    dir.Write("b", "old b");
    dir.Write("a.part", "new a");
    dir.Write("b.part", "new b");
    for (int n = 1; n <= kMostNameChoices; ++n) {
      const fs::path aside = ChosenName(dir.path() / "b", kSetAsideSuffix, n);
      if (usersFile) {
        dir.Write(aside.filename().string(), "the user's");
      } else {
        fs::create_directories(aside / "x");
      }
    }
    std::string error;
    bool restored = false;
    EXPECT_FALSE(ReplaceFileSet(
        {{dir.path() / "a.part", dir.path() / "a"}, {dir.path() / "b.part", dir.path() / "b"}},
        &error, &restored));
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
  ASSERT_TRUE(ReplaceFileSet({{dir.path() / "T1.DAT.part", dir.path() / "T1.DAT"}}));
  EXPECT_EQ(dir.Read("T1.DAT"), "new test");
  for (const char* mine : {"T1.DAT.old", "T1.DAT.bak", "T1.DAT~"})
    EXPECT_EQ(dir.Read(mine), "mine");
  EXPECT_FALSE(fs::exists(SetAsidePath(dir.path() / "T1.DAT")));
}

// A mover that, at the set's first move, keeps the set's record as it lies
// then, and the names of the folder.
class RecordReading final : public FileMover {
 public:
  explicit RecordReading(fs::path folder) : folder_(std::move(folder)) {}
  void Move(const fs::path& from, const fs::path& to, std::error_code& ec) override {
    if (names.empty())
      for (const auto& entry : fs::directory_iterator(folder_)) {
        const std::string name = entry.path().filename().string();
        names.push_back(name);
        if (IsFileSetRecordName(name) && entry.is_regular_file())
          records.push_back(ParseFileSetRecord(*ReadFileBytes(entry.path()), folder_));
      }
    fs::rename(from, to, ec);
  }
  std::vector<std::string> names;
  std::vector<std::optional<FileSetRecord>> records;

 private:
  fs::path folder_;
};

// Where a user's files hold the names an earlier file is set aside under
// and the set's record is written under (a chain of them, and the record's
// staged copy), the set goes under the next free ones, which its record
// names; the user's files stay byte for byte, and none of the program's
// names is left.
TEST(ReplaceFileSet, TheNamesItChoosesGiveWayToAUsersFiles) {
  testing::TempFolder dir;
  const testing::TempFolder home;  // the program folder
  dir.Write("T1.DAT", "old dat");
  dir.Write("T1.SPC", "old spc");
  dir.Write("T1.DAT,velmora-staging", "new dat");
  dir.Write("T1.SPC,velmora-staging", "new spc");
  const std::vector<std::string> users = {
      "T1.DAT,velmora-previous",           "T1.DAT,2,velmora-previous",
      "T1.DAT,3,velmora-previous",
      "T1.SPC,2,velmora-previous",  // the first choice free: taken
      "T1.DAT,velmora-changing",          "T1.DAT,2,velmora-changing,velmora-staging",
      "T1.DAT,02,velmora-changing",  // no choice of the program's
      "T1.DAT,3,velmora-changing.unknown"};
  for (const std::string& name : users) dir.Write(name, "the user's " + name);
  RecordReading mover(dir.path());
  ASSERT_TRUE(ReplaceFileSet({{dir.path() / "T1.DAT,velmora-staging", dir.path() / "T1.DAT"},
                              {dir.path() / "T1.SPC,velmora-staging", dir.path() / "T1.SPC"}},
                             nullptr, nullptr, &mover));
  EXPECT_EQ(dir.Read("T1.DAT"), "new dat");
  EXPECT_EQ(dir.Read("T1.SPC"), "new spc");
  for (const std::string& name : users) EXPECT_EQ(dir.Read(name), "the user's " + name);
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir.path()))
    names.push_back(entry.path().filename().string());
  EXPECT_EQ(names.size(), users.size() + 2);
  // The record lay under the third choice, naming the choices taken.
  EXPECT_NE(std::find(mover.names.begin(), mover.names.end(), "T1.DAT,3,velmora-changing"),
            mover.names.end());
  // The user's files under record names read as no record; the set's does.
  ASSERT_EQ(std::count_if(mover.records.begin(), mover.records.end(),
                          [](const auto& r) { return r.has_value(); }),
            1);
  const auto own = std::find_if(mover.records.begin(), mover.records.end(),
                                [](const auto& r) { return r.has_value(); });
  ASSERT_NE(own, mover.records.end());
  ASSERT_EQ((*own)->setAside.size(), 2u);
  EXPECT_EQ(SetAsideNameOf(**own, 0), dir.path() / "T1.DAT,4,velmora-previous");
  EXPECT_EQ(SetAsideNameOf(**own, 1), dir.path() / "T1.SPC,velmora-previous");
  EXPECT_TRUE(NamesOnlyWhatTheProgramWrites(**own));
}

}  // namespace
}  // namespace vm
