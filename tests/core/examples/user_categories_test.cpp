/*
 * Drives the add, rename, delete, list and resolve calls for user example categories in a
 * temporary folder and checks the bytes they leave on disk. The list file vmexmp/userheds holds
 * pairs of lines, a name and then a three-digit code, after a free slot of "blank" and "000"; the
 * code is also the extension of the category's data file. Rename and delete take a position from a
 * listing, so tests look it up by name after the adds. Failing sinks stand in for the disk to show
 * that a refused call leaves the list and the data files in step.
 */
#include "examples/user_categories.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "example_fixture.h"
#include "examples/example_removal.h"
#include "saving/save_file.h"

namespace vm::testing {
namespace {

namespace fs = std::filesystem;

// A sink whose writes all fail, as on a full disk.
class FullDisk final : public ByteSink {
 public:
  bool WriteAll(const fs::path&, std::string_view) override { return false; }
};

// A sink that writes the first file and refuses the next, as a disk that
// fills up between the two files of an add.
class FullAfterOneFile final : public ByteSink {
 public:
  bool WriteAll(const fs::path& path, std::string_view bytes) override {
    // The first call sees 0 and writes for real; later calls stop before WriteWholeFile, so the
    // refused file keeps its old bytes. The count is not reset, so each add under test needs its
    // own sink.
    return writes_++ == 0 && WriteWholeFile(path, bytes, false);
  }

 private:
  int writes_ = 0;
};

class UserCategoryTest : public ExampleLibraryTest {
 protected:
  UserCategoryTest() {
    state.ExampleKindCode = "hed";
    // An add reads this template, so it has to be there before the first one.
    folder.Write("vmexmp/userhed.new", HeadHeader());
  }
  std::string Read(const std::string& name) { return folder.Read("vmexmp/" + name); }
  bool Exists(const std::string& name) { return fs::exists(folder.path() / "vmexmp" / name); }
  // Reads through ListUserCategories, so calling it on a folder without a list also creates one.
  std::vector<std::string> Codes() {
    std::vector<std::string> codes;
    for (const auto& c : ListUserCategories(state, folder.path())) codes.push_back(c.code);
    return codes;
  }
  // Gives the first match when a name is held twice, and -1 when it is not listed.
  int PositionOf(const std::string& name) {
    for (const auto& c : ListUserCategories(state, folder.path())) {
      if (c.name == name) return c.position;
    }
    return -1;
  }
};

TEST_F(UserCategoryTest, FirstUseCreatesTheListAndItsBackup) {
  // The listing itself writes both files, so it has to run before they are read.
  EXPECT_TRUE(ListUserCategories(state, folder.path()).empty());
  EXPECT_EQ(Read("userheds"), Lines({"blank", "000"}));
  EXPECT_EQ(Read("userheds.bkp"), Lines({"blank", "000"}));
  ASSERT_TRUE(AddUserCategory(state, folder.path(), "My Heads"));
  EXPECT_EQ(Read("userheds"), Lines({"blank", "000", "My Heads", "001"}));
  const std::string data = Read("userhed.001");
  EXPECT_TRUE(
      data.starts_with(Lines({"VM-QRV*3.20", "User Ex My Heads", " 15 ", "26", "Chamber"})));
  // The new file is an empty category of the kind's layout.
  state.ExampleCategory = "userhed.001";
  ASSERT_TRUE(Load());
  EXPECT_EQ(grid.Rows(), 1);
}

// The next code is the last pair's code plus one, and gaps are not refilled. Deleting C (003)
// leaves 002 last, so D takes 003 again; deleting B (002) leaves 003 last, so E takes 004.
TEST_F(UserCategoryTest, NewCodesFollowTheLastOne) {
  for (const char* name : {"A", "B", "C"}) ASSERT_TRUE(AddUserCategory(state, folder.path(), name));
  EXPECT_EQ(Codes(), (std::vector<std::string>{"001", "002", "003"}));
  ASSERT_TRUE(DeleteUserCategory(state, folder.path(), PositionOf("C")));
  EXPECT_FALSE(Exists("userhed.003"));
  ASSERT_TRUE(AddUserCategory(state, folder.path(), "D"));
  EXPECT_EQ(Codes(), (std::vector<std::string>{"001", "002", "003"}));
  ASSERT_TRUE(DeleteUserCategory(state, folder.path(), PositionOf("B")));
  ASSERT_TRUE(AddUserCategory(state, folder.path(), "E"));
  EXPECT_EQ(Codes(), (std::vector<std::string>{"001", "003", "004"}));
  EXPECT_TRUE(Exists("userhed.001"));
  EXPECT_FALSE(Exists("userhed.002"));
}

TEST_F(UserCategoryTest, RenameChangesOnlyTheTitleLine) {
  ASSERT_TRUE(AddUserCategory(state, folder.path(), "Old"));
  const std::string before = Read("userhed.001");
  ASSERT_TRUE(RenameUserCategory(state, folder.path(), PositionOf("Old"), "A much longer name"));
  std::string expected = before;
  // "User Ex Old" is 11 characters and its replacement 26, so the bytes after the title move by 15
  // and must otherwise be unchanged.
  expected.replace(expected.find("User Ex Old"), 11, "User Ex A much longer name");
  EXPECT_EQ(Read("userhed.001"), expected);
  EXPECT_EQ(Read("userheds"), Lines({"blank", "000", "A much longer name", "001"}));
}

TEST_F(UserCategoryTest, MissingListIsRestoredFromTheBackup) {
  ASSERT_TRUE(AddUserCategory(state, folder.path(), "Kept file"));
  fs::remove(folder.path() / "vmexmp" / "userheds");
  EXPECT_TRUE(ListUserCategories(state, folder.path()).empty());
  // The backup still holds just the free slot, so the restored list has lost the category while
  // its data file stays on disk.
  EXPECT_EQ(Read("userheds"), Lines({"blank", "000"}));
  EXPECT_TRUE(Exists("userhed.001"));
}

TEST_F(UserCategoryTest, HiddenPairsKeepRenameAndDeleteOnTheChosenCategory) {
  // A pair named "blank" after the free slot is not listed; the rows after
  // it still reach their own pairs.
  folder.Write("vmexmp/userheds",
               Lines({"blank", "000", "First", "001", "blank", "002", "Second", "003"}));
  folder.Write("vmexmp/userhed.001", "first");
  folder.Write("vmexmp/userhed.003", "second");
  const auto listed = ListUserCategories(state, folder.path());
  ASSERT_EQ(listed.size(), 2u);
  EXPECT_EQ(listed[1].name, "Second");
  // Second is row 1 of the listing but pair 3 after the free slot. Taking the row as the pair
  // number would remove the wrong category.
  ASSERT_TRUE(DeleteUserCategory(state, folder.path(), listed[1].position));
  EXPECT_EQ(Read("userheds"), Lines({"blank", "000", "First", "001", "blank", "002"}));
  EXPECT_FALSE(Exists("userhed.003"));
  EXPECT_TRUE(Exists("userhed.001"));
}

TEST_F(UserCategoryTest, CodesThatAreNotThreeDigitsNameNoFile) {
  // The code becomes part of a file name, so "../../x" would lead out of vmexmp. Such pairs are
  // left out of the listing, and resolving their name finds nothing.
  folder.Write("vmexmp/userheds", Lines({"blank", "000", "Escape", "../../x", "Short", "7"}));
  EXPECT_TRUE(ListUserCategories(state, folder.path()).empty());
  EXPECT_FALSE(ResolveUserCategory(state, folder.path(), "Escape"));
}

TEST_F(UserCategoryTest, ADamagedLastCodeGivesWayToTheHighestUsableOne) {
  // None of these is a code from 001 to 999, so counting goes on from 001 and the add takes 002.
  for (const char* last : {"2147483647", "1e30", "-5", "1000", "nan"}) {
    SCOPED_TRACE(last);
    folder.Write("vmexmp/userheds", Lines({"blank", "000", "My Heads", "001", "Race Heads", last}));
    // The pass before left this file behind; removing it gives each pass the same start.
    fs::remove(folder.path() / "vmexmp" / "userhed.002");
    ASSERT_TRUE(AddUserCategory(state, folder.path(), "New"));
    // The new category is listed, named by its file, and opens.
    EXPECT_EQ(ResolveUserCategory(state, folder.path(), "New"), "userhed.002");
    EXPECT_EQ(Codes().back(), "002");
    state.ExampleCategory = "userhed.002";
    EXPECT_TRUE(Load());
  }
}

TEST_F(UserCategoryTest, NoCodeLeftIsSaidAndNothingIsAdded) {
  // 999 is the last code of three digits. The add refuses although 001 to 998 are free, since it
  // does not look for gaps.
  folder.Write("vmexmp/userheds", Lines({"blank", "000", "Last", "999"}));
  const std::string list = Read("userheds");
  EXPECT_FALSE(AddUserCategory(state, folder.path(), "One Too Many"));
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_EQ(prompter.shown[0].text, kNoFreeCodeMessage);
  EXPECT_EQ(Read("userheds"), list);
  EXPECT_FALSE(Exists("userhed.1000"));
}

TEST_F(UserCategoryTest, AListThatCanNotBeWrittenLeavesNoNewDataFile) {
  ASSERT_TRUE(AddUserCategory(state, folder.path(), "A"));
  const std::string list = Read("userheds");
  FullAfterOneFile disk;
  // One write lands before the refusal, so the add has to undo it: the list keeps its bytes and
  // userhed.002 is not left behind.
  EXPECT_FALSE(AddUserCategory(state, folder.path(), "B", &disk));
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_NE(prompter.shown[0].text.find("Nothing was changed."), std::string::npos);
  EXPECT_EQ(Read("userheds"), list);
  EXPECT_FALSE(Exists("userhed.002"));
}

TEST_F(UserCategoryTest, ResolveFindsTheFirstOfTheName) {
  for (const char* name : {"Twin", "Other", "Twin"})
    ASSERT_TRUE(AddUserCategory(state, folder.path(), name));
  // Twin holds 001 and 003, and the first wins; spaces around the name are ignored.
  EXPECT_EQ(ResolveUserCategory(state, folder.path(), " Twin "), "userhed.001");
  const std::string list = Read("userheds");
  EXPECT_FALSE(ResolveUserCategory(state, folder.path(), "Nobody"));
  EXPECT_EQ(Read("userheds"), list);
}

TEST_F(UserCategoryTest, BlankNamesAreRefused) {
  // "blank" marks the free slot and hidden pairs, so a category of that name could not be listed.
  for (const char* name : {"   ", "blank"}) {
    prompter.shown.clear();
    EXPECT_FALSE(AddUserCategory(state, folder.path(), name));
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].text, kAddNameMessage);
  }
  EXPECT_TRUE(ListUserCategories(state, folder.path()).empty());
}

TEST_F(UserCategoryTest, UnreadableTemplateRefusesTheAdd) {
  // Without the template the refusal must leave neither a list entry nor a data file.
  fs::remove(folder.path() / "vmexmp" / "userhed.new");
  EXPECT_FALSE(AddUserCategory(state, folder.path(), "New"));
  ASSERT_FALSE(prompter.shown.empty());
  EXPECT_NE(prompter.shown.back().text.find("userhed.new"), std::string::npos);
  EXPECT_TRUE(ListUserCategories(state, folder.path()).empty());
  EXPECT_FALSE(Exists("userhed.001"));
}

TEST_F(UserCategoryTest, FailedWritesLeaveTheListWhole) {
  ASSERT_TRUE(AddUserCategory(state, folder.path(), "A"));
  ASSERT_TRUE(AddUserCategory(state, folder.path(), "B"));
  const std::string list = Read("userheds");
  FullDisk disk;
  EXPECT_FALSE(AddUserCategory(state, folder.path(), "C", &disk));
  EXPECT_FALSE(RenameUserCategory(state, folder.path(), PositionOf("A"), "Z", &disk));
  EXPECT_FALSE(DeleteUserCategory(state, folder.path(), PositionOf("B"), &disk));
  EXPECT_EQ(Read("userheds"), list);
  // A delete that can not save the list must keep the data file, or the list would name a file
  // that is gone.
  EXPECT_TRUE(Exists("userhed.002"));
  EXPECT_GE(prompter.shown.size(), 3u);
}

TEST_F(UserCategoryTest, RemovingAnExampleKeepsEveryOtherByte) {
  const std::string header = CarbHeader();
  const std::string first = Lines({"First", "600", "0", "one"});
  const std::string second = Lines({"Second", "750", "1", "two"});
  const std::string third = Lines({"Third", "850", "1", "three"});
  const auto path = folder.Write("vmexmp/usercfm.001", header + first + second + third);
  // Examples count from 1, so 2 takes out Second. Two are left after that, and asking for 3 is
  // refused without changing the file.
  ASSERT_TRUE(RemoveExample(path, 2));
  EXPECT_EQ(folder.Read("vmexmp/usercfm.001"), header + first + third);
  EXPECT_FALSE(RemoveExample(path, 3));
  EXPECT_EQ(folder.Read("vmexmp/usercfm.001"), header + first + third);
}

}  // namespace
}  // namespace vm::testing
