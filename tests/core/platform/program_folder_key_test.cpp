#include "saving/program_folder_key.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cctype>
#include <filesystem>
#include <optional>

#include "saving/opened_folder.h"
#include "support/temp_folder.h"

namespace vm {
namespace {
namespace fs = std::filesystem;

TEST(ProgramFolderKey, IsMadeOnceForEachFolderAndKeptThere) {
  testing::TempFolder a;
  testing::TempFolder b;
  const std::string key = ProgramFolderKey(a.path());
  EXPECT_EQ(key.size(), 32u);
  EXPECT_EQ(ProgramFolderKey(a.path()), key);
  EXPECT_NE(ProgramFolderKey(b.path()), key);
  EXPECT_EQ(a.Read(kProgramFolderKeyName), key + "\n");
  EXPECT_TRUE(ProgramFolderKey(fs::path()).empty());
  EXPECT_TRUE(ProgramFolderKey(a.path() / "gone").empty());
}

TEST(ProgramFolderKey, OneDamagedOrALinkIsMadeAfresh) {
  testing::TempFolder home;
  testing::TempFolder elsewhere;
  const std::string theirs = ProgramFolderKey(elsewhere.path());
  for (const char* what : {"damaged", "link"}) {
    SCOPED_TRACE(what);
    fs::remove(home.path() / kProgramFolderKeyName);
    if (std::string(what) == "link") {
      fs::create_symlink(elsewhere.path() / kProgramFolderKeyName,
                         home.path() / kProgramFolderKeyName);
    } else {
      home.Write(kProgramFolderKeyName, "not a key\n");
    }
    const std::string key = ProgramFolderKey(home.path());
    EXPECT_EQ(key.size(), 32u);
    EXPECT_NE(key, theirs);
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(home.path() / kProgramFolderKeyName)));
    EXPECT_EQ(elsewhere.Read(kProgramFolderKeyName), theirs + "\n");
  }
}

// The key is a secret of its owner's: made readable and writable by them
// alone whatever the umask, and one found open to others is narrowed. A
// key in upper case is the same key.
TEST(ProgramFolderKey, IsKeptToItsOwnerAndReadInEitherCase) {
  testing::TempFolder home;
  const fs::path file = home.path() / kProgramFolderKeyName;
  const mode_t umaskBefore = ::umask(0);
  const std::string key = ProgramFolderKey(home.path());
  ::umask(umaskBefore);
  const auto ownerOnly = fs::perms::owner_read | fs::perms::owner_write;
  EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, ownerOnly);

  fs::permissions(file, fs::perms::all);
  std::string upper = key;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  home.Write(kProgramFolderKeyName, upper + "\n");
  fs::permissions(file, fs::perms::all);
  EXPECT_EQ(ProgramFolderKey(home.path()), key);
  EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, ownerOnly);
  EXPECT_TRUE(SameKey(upper, key));
  EXPECT_TRUE(WellFormedKey(upper));
}

// Where the key file can not be made the start hears why, and tells it
// once for each reason until the key can be made again.
TEST(ProgramFolderKey, OneThatCanNotBeMadeIsToldOnce) {
  testing::TempFolder home;
  fs::create_directory(home.path() / kProgramFolderKeyName);
  const std::optional<OpenedFolder> folder = OpenedFolder::Open(home.path());
  ASSERT_TRUE(folder);
  EXPECT_FALSE(KeptProgramFolderKey(*folder));
  std::string why;
  EXPECT_TRUE(MakeProgramFolderKey(*folder, &why).empty());
  EXPECT_EQ(why, "there is a folder of that name");
  EXPECT_TRUE(KeyProblemUntold(*folder, why));
  EXPECT_FALSE(KeyProblemUntold(*folder, why));
  EXPECT_TRUE(KeyProblemUntold(*folder, "another reason"));
  fs::remove(home.path() / kProgramFolderKeyName);
  EXPECT_FALSE(MakeProgramFolderKey(*folder, &why).empty());
  EXPECT_FALSE(KeyProblemUntold(*folder, ""));
  EXPECT_FALSE(fs::exists(home.path() / kNoKeyNoteName));
  fs::remove(home.path() / kProgramFolderKeyName);
  fs::create_directory(home.path() / kProgramFolderKeyName);
  EXPECT_TRUE(KeyProblemUntold(*folder, "there is a folder of that name"));
}

}  // namespace
}  // namespace vm
