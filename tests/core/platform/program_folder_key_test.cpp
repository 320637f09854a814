#include "saving/program_folder_key.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cctype>
#include <filesystem>
#include <optional>
#include <string>

#include "saving/opened_folder.h"
#include "support/temp_folder.h"

namespace vm {
namespace {
namespace fs = std::filesystem;

std::optional<std::string> KeyOf(const fs::path& folder) {
  const std::optional<OpenedFolder> opened = OpenedFolder::Open(folder);
  return opened ? KeptProgramFolderKey(*opened) : std::nullopt;
}

std::string MakeKey(const fs::path& folder, std::string* why = nullptr) {
  const std::optional<OpenedFolder> opened = OpenedFolder::Open(folder);
  return opened ? MakeProgramFolderKey(*opened, why) : std::string();
}

TEST(ProgramFolderKey, IsMadeOnlyWhereNoneIsAndKeptThere) {
  testing::TempFolder a;
  testing::TempFolder b;
  EXPECT_FALSE(KeyOf(a.path()));
  const std::string key = MakeKey(a.path());
  EXPECT_EQ(key.size(), 32u);
  EXPECT_EQ(KeyOf(a.path()), key);
  EXPECT_EQ(a.Read(kProgramFolderKeyName), key + "\n");
  // A key file there is never made anew.
  std::string why;
  EXPECT_TRUE(MakeKey(a.path(), &why).empty());
  EXPECT_EQ(KeyOf(a.path()), key);
  EXPECT_NE(MakeKey(b.path()), key);
}

// Reading the key changes nothing: a damaged key file is no key, and stays
// as it is, byte for byte.
TEST(ProgramFolderKey, ADamagedOneIsNoKeyAndStays) {
  for (const std::string& bytes :
       std::vector<std::string>{"not a key\n", "", "0123\n", std::string(32, 'g') + "\n"}) {
    testing::TempFolder home;
    home.Write(kProgramFolderKeyName, bytes);
    EXPECT_FALSE(KeyOf(home.path())) << bytes;
    EXPECT_TRUE(MakeKey(home.path()).empty()) << bytes;
    EXPECT_EQ(home.Read(kProgramFolderKeyName), bytes);
  }
}

// The folder's numbers the last release wrote beside the key prove
// nothing: a folder copied, moved to another disk or restored keeps its
// key, and the file is never rewritten to bind it anew.
TEST(ProgramFolderKey, TheFoldersNumbersBesideItProveNothing) {
  const std::string key = "0123456789abcdef0123456789abcdef";
  for (const std::string second : {"", "2049:131073\n", "9:9\n", "not numbers\n"}) {
    testing::TempFolder home;
    const std::string bytes = key + "\n" + second;
    home.Write(kProgramFolderKeyName, bytes);
    EXPECT_EQ(KeyOf(home.path()), key) << second;
    EXPECT_EQ(home.Read(kProgramFolderKeyName), bytes);
    testing::TempFolder copy;
    fs::copy_file(home.path() / kProgramFolderKeyName, copy.path() / kProgramFolderKeyName);
    EXPECT_EQ(KeyOf(copy.path()), key);
  }
}

// A key file the user made a link is read where the link leads, and the
// link stays; one that leads nowhere now (a disk that is away) is no key,
// and is never replaced by a file.
TEST(ProgramFolderKey, ALinkTheUserMadeIsKept) {
  testing::TempFolder home;
  testing::TempFolder elsewhere;
  const fs::path link = home.path() / kProgramFolderKeyName;
  const std::string key = "0123456789ABCDEF0123456789abcdef";
  elsewhere.Write("kept.key", key + "\n");
  fs::create_symlink(elsewhere.path() / "kept.key", link);
  EXPECT_EQ(KeyOf(home.path()), "0123456789abcdef0123456789abcdef");

  fs::remove(elsewhere.path() / "kept.key");
  EXPECT_FALSE(KeyOf(home.path()));
  std::string why;
  EXPECT_TRUE(MakeKey(home.path(), &why).empty());
  EXPECT_NE(why.find("a link to"), std::string::npos) << why;
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(link)));
  EXPECT_FALSE(fs::exists(elsewhere.path() / "kept.key"));
}

// The key is a secret of its owner's: made readable and writable by them
// alone whatever the umask. A key in upper case is the same key.
TEST(ProgramFolderKey, IsKeptToItsOwnerAndReadInEitherCase) {
  testing::TempFolder home;
  const fs::path file = home.path() / kProgramFolderKeyName;
  const mode_t umaskBefore = ::umask(0);
  const std::string key = MakeKey(home.path());
  ::umask(umaskBefore);
  const auto ownerOnly = fs::perms::owner_read | fs::perms::owner_write;
  EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, ownerOnly);

  std::string upper = key;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  home.Write(kProgramFolderKeyName, upper + "\n");
  EXPECT_EQ(KeyOf(home.path()), key);
  EXPECT_TRUE(SameKey(upper, key));
  EXPECT_TRUE(WellFormedKey(upper));
}

TEST(ProgramFolderKey, AFolderInItsPlaceIsNoKey) {
  testing::TempFolder home;
  fs::create_directory(home.path() / kProgramFolderKeyName);
  EXPECT_FALSE(KeyOf(home.path()));
  std::string why;
  EXPECT_TRUE(MakeKey(home.path(), &why).empty());
  EXPECT_TRUE(fs::is_directory(home.path() / kProgramFolderKeyName));
}

}  // namespace
}  // namespace vm
