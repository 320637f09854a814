#include "saving/opened_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "support/hang_guard.h"
#include "support/temp_folder.h"

namespace vm {
namespace {
namespace fs = std::filesystem;
using Kind = OpenedFolder::Kind;

// A folder with a file, a folder, and links to a file and a folder
// outside it.
struct Folders {
  testing::TempFolder top;
  fs::path inside = top.path() / "in";
  fs::path outside = top.path() / "out";
  Folders() {
    top.Write("in/file", "inside");
    top.Write("in/sub/x", "below");
    top.Write("out/file", "outside");
    fs::create_symlink(outside / "file", inside / "linked-file");
    fs::create_directory_symlink(outside, inside / "linked-folder");
  }
};

TEST(OpenedFolder, SeesLinksAsLinksAndNeverGoesThroughThem) {
  Folders f;
  const auto folder = OpenedFolder::Open(f.inside);
  ASSERT_TRUE(folder);
  EXPECT_EQ(folder->KindOf("file"), Kind::File);
  EXPECT_EQ(folder->KindOf("sub"), Kind::Folder);
  EXPECT_EQ(folder->KindOf("linked-file"), Kind::Other);
  EXPECT_EQ(folder->KindOf("linked-folder"), Kind::Other);
  EXPECT_EQ(folder->KindOf("gone"), Kind::None);
  EXPECT_EQ(folder->KindOf("linked-folder/file"), Kind::None);
  EXPECT_TRUE(folder->Below("sub"));
  EXPECT_FALSE(folder->Below("linked-folder"));
  EXPECT_FALSE(folder->Below(".."));
  EXPECT_EQ(folder->Read("file", 100), "inside");
  EXPECT_FALSE(folder->Read("linked-file", 100));
  EXPECT_FALSE(folder->Read("file", 3));

  std::error_code ec;
  folder->Rename("file", "linked-folder/file", ec);
  EXPECT_TRUE(ec);
  folder->Remove("../out/file", ec);
  EXPECT_TRUE(ec);
  folder->Remove("linked-file", ec);
  EXPECT_FALSE(ec);
  EXPECT_EQ(f.top.Read("out/file"), "outside");
  EXPECT_FALSE(fs::exists(fs::symlink_status(f.inside / "linked-file")));
}

TEST(OpenedFolder, ActsInTheFolderItOpenedAfterThatIsSwappedForALink) {
  Folders f;
  const auto folder = OpenedFolder::Open(f.top.path());
  ASSERT_TRUE(folder);
  const auto in = folder->Below("in");
  ASSERT_TRUE(in);
  fs::rename(f.inside, f.top.path() / "moved");
  fs::create_directory_symlink(f.outside, f.inside);
  std::error_code ec;
  in->Remove("file", ec);
  EXPECT_FALSE(ec);
  in->Save("new", "bytes", ec);
  EXPECT_FALSE(ec);
  EXPECT_EQ(f.top.Read("out/file"), "outside");
  EXPECT_FALSE(fs::exists(f.outside / "new"));
  EXPECT_EQ(f.top.Read("moved/new"), "bytes");
  EXPECT_FALSE(fs::exists(f.top.path() / "moved" / "file"));
}

TEST(OpenedFolder, RenamingIfFreeLeavesAFileThatHasTheName) {
  Folders f;
  const auto folder = OpenedFolder::Open(f.inside);
  ASSERT_TRUE(folder);
  f.top.Write("in/taken", "the user's");
  std::error_code ec;
  folder->RenameIfFree("file", "taken", ec);
  EXPECT_TRUE(ec);
  EXPECT_EQ(f.top.Read("in/taken"), "the user's");
  folder->RenameIfFree("file", "free", ec);
  EXPECT_FALSE(ec);
  EXPECT_EQ(f.top.Read("in/free"), "inside");
}

// The walk of a program folder goes into the folders the user's links lead
// to, each folder once: by its own path where it lies below the top, else by
// the first link in the walk's order; a link back up, a loop, two links to
// one folder, a link to a file or to nothing are no extra folders, and
// what lies below a test folder elsewhere is no more looked at than below
// one in the program folder.
TEST(OpenedFolder, TheWalkGoesThroughLinksToEachFolderOnce) {
  testing::TempFolder t;
  const fs::path home = t.path() / "home";
  const fs::path disk = t.path() / "disk";
  t.Write("home/SAVEDDTA/D/T1.DAT", "a test");
  t.Write("home/HISTORY/00.DAT", "a run");
  t.Write("disk/X/T2.DAT", "a test elsewhere");
  t.Write("disk/X/deep/file", "below it");
  t.Write("disk/H/01.DAT", "runs elsewhere");
  t.Write("disk/file", "a file");
  const std::vector<std::pair<fs::path, fs::path>> links = {
      {home / "SAVEDDTA" / "A", disk / "X"},  // two links to one folder
      {home / "SAVEDDTA" / "B", disk / "X"},
      {home / "SAVEDDTA" / "LOOP", home / "SAVEDDTA"},     // to the folder it lies in
      {home / "SAVEDDTA" / "C", home / "SAVEDDTA" / "D"},  // to a folder below the top
      {home / "SAVEDDTA" / "D" / "UP", home},              // back to the top
      {disk / "X" / "deep" / "BACK", disk / "X"},          // a loop outside
      {disk / "X" / "H", disk / "H"},                      // onwards from outside
      {home / "LIBRARY", disk / "file"},                   // to a file
      {home / "GONE", disk / "nothing"},                   // to nothing
  };
  for (const auto& [link, target] : links) {
    if (fs::is_directory(target)) {
      fs::create_directory_symlink(target, link);
    } else {
      fs::create_symlink(target, link);
    }
  }
  const auto top = OpenedFolder::Open(home);
  ASSERT_TRUE(top);
  std::map<std::string, int> visits;
  testing::EndsBeforeHangGuard("the walk", [&] {
    ForEachFolderBelow(*top, [&](const OpenedFolder& folder) {
      ++visits[folder.path().lexically_relative(home).generic_string()];
    });
    return true;
  });
  const std::map<std::string, int> once = {
      {".", 1}, {"HISTORY", 1}, {"SAVEDDTA", 1}, {"SAVEDDTA/D", 1}, {"SAVEDDTA/A", 1}};
  EXPECT_EQ(visits, once);
}

// The walk looks where the program writes, as deep as it writes there: the
// program folder, every folder at its top, and the test folders in
// SAVEDDTA; nothing below those, whether plain or reached through a link,
// and a link to a tree as large as a disk is looked into at its top alone.
// A folder a link led to is known as such, and so is every one below it.
TEST(OpenedFolder, TheWalkLooksNoDeeperThanTheProgramWrites) {
  testing::TempFolder t;
  const fs::path home = t.path() / "home";
  for (const char* file :
       {"home/SAVEDDTA/D/sub/T1.DAT", "home/HISTORY/sub/00.DAT", "home/Users Head Files/sub/h",
        "disk/L/D2/sub/T2.DAT", "disk/T/sub/x", "disk/H/sub/x", "home/saveddta.txt"})
    t.Write(file, "a file");
  fs::create_directory_symlink(t.path() / "disk" / "L", home / "SAVEDDTA" / "LIB");
  fs::create_directory_symlink(t.path() / "disk" / "T", home / "SAVEDDTA" / "D" / "deeper");
  fs::create_directory_symlink(t.path() / "disk" / "H", home / "HISTORY" / "deeper");
  fs::create_directory_symlink(t.path() / "disk" / "L", home / "Users Intake Files");
  fs::create_directory_symlink("/", home / "SAVEDDTA" / "ROOT");
  const auto top = OpenedFolder::Open(home);
  ASSERT_TRUE(top);
  std::map<std::string, bool> visits;  // by path, whether reached through a link
  testing::EndsBeforeHangGuard("the walk", [&] {
    ForEachFolderBelow(*top, [&](const OpenedFolder& folder) {
      visits[folder.path().lexically_relative(home).generic_string()] = folder.throughLink();
    });
    return true;
  });
  const std::map<std::string, bool> expected = {
      {".", false},          {"HISTORY", false},      {"SAVEDDTA", false},
      {"SAVEDDTA/D", false}, {"SAVEDDTA/LIB", true},  {"SAVEDDTA/ROOT", true},
      {"Users Head Files", false}};
  EXPECT_EQ(visits, expected);

  // SAVEDDTA kept elsewhere, and a link at the top met before it leading
  // there too: its test folders are looked in all the same.
  const fs::path other = t.path() / "other";
  t.Write("disk/S/D2/sub/T3.DAT", "a test elsewhere");
  fs::create_directories(other);
  fs::create_directory_symlink(t.path() / "disk" / "S", other / "SAVEDDTA");
  fs::create_directory_symlink(t.path() / "disk" / "S", other / "LIBS");
  const auto otherTop = OpenedFolder::Open(other);
  ASSERT_TRUE(otherTop);
  std::map<std::string, bool> otherVisits;
  ForEachFolderBelow(*otherTop, [&](const OpenedFolder& folder) {
    otherVisits[folder.path().lexically_relative(other).generic_string()] = folder.throughLink();
  });
  const std::map<std::string, bool> otherExpected = {
      {".", false}, {"LIBS", true}, {"SAVEDDTA/D2", true}};
  EXPECT_EQ(otherVisits, otherExpected);
}

}  // namespace
}  // namespace vm
