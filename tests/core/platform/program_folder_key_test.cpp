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
  EXPECT_EQ(a.Read(kProgramFolderKeyName), key + "\n" + ProgramFolderIdentity(a.path()) + "\n");
  EXPECT_TRUE(ProgramFolderKey(fs::path()).empty());
  EXPECT_TRUE(ProgramFolderKey(a.path() / "gone").empty());
}

TEST(ProgramFolderKey, OneDamagedIsMadeAfresh) {
  testing::TempFolder home;
  home.Write(kProgramFolderKeyName, "not a key\n");
  const std::optional<OpenedFolder> folder = OpenedFolder::Open(home.path());
  ASSERT_TRUE(folder);
  EXPECT_EQ(ReadProgramFolderKey(*folder).state, KeyFileState::Damaged);
  const std::string key = ProgramFolderKey(home.path());
  EXPECT_EQ(key.size(), 32u);
  EXPECT_EQ(ReadProgramFolderKey(*folder).key, key);
}

// A key is bound to the folder it was made in: its file copied into
// another folder (with a copy of the whole folder, say) is no key there,
// and the copy gets a key of its own. A key file of an earlier release,
// with no folder beside the key, is bound where it lies.
TEST(ProgramFolderKey, IsBoundToTheFolderItWasMadeIn) {
  testing::TempFolder original;
  testing::TempFolder copy;
  const std::string theirs = ProgramFolderKey(original.path());
  fs::copy_file(original.path() / kProgramFolderKeyName, copy.path() / kProgramFolderKeyName);
  const std::optional<OpenedFolder> folder = OpenedFolder::Open(copy.path());
  ASSERT_TRUE(folder);
  EXPECT_EQ(ReadProgramFolderKey(*folder).state, KeyFileState::Elsewhere);
  EXPECT_FALSE(KeptProgramFolderKey(*folder));
  const std::string own = ProgramFolderKey(copy.path());
  EXPECT_NE(own, theirs);
  EXPECT_EQ(ProgramFolderKey(original.path()), theirs);

  testing::TempFolder earlier;
  earlier.Write(kProgramFolderKeyName, theirs + "\n");
  EXPECT_EQ(ProgramFolderKey(earlier.path()), theirs);
  EXPECT_EQ(earlier.Read(kProgramFolderKeyName),
            theirs + "\n" + ProgramFolderIdentity(earlier.path()) + "\n");
}

// A key file the user made a link is read and written where the link
// leads, and the link stays; but never over another folder's key.
TEST(ProgramFolderKey, ALinkTheUserMadeIsKept) {
  testing::TempFolder home;
  testing::TempFolder elsewhere;
  const fs::path link = home.path() / kProgramFolderKeyName;
  fs::create_symlink(elsewhere.path() / "kept.key", link);
  const std::string key = ProgramFolderKey(home.path());
  EXPECT_EQ(key.size(), 32u);
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(link)));
  EXPECT_EQ(elsewhere.Read("kept.key"), key + "\n" + ProgramFolderIdentity(home.path()) + "\n");
  EXPECT_EQ(ProgramFolderKey(home.path()), key);

  const std::string theirs = ProgramFolderKey(elsewhere.path());
  fs::remove(link);
  fs::create_symlink(elsewhere.path() / kProgramFolderKeyName, link);
  const std::optional<OpenedFolder> folder = OpenedFolder::Open(home.path());
  ASSERT_TRUE(folder);
  EXPECT_EQ(ReadProgramFolderKey(*folder).state, KeyFileState::Elsewhere);
  std::string why;
  EXPECT_TRUE(MakeProgramFolderKey(*folder, &why).empty());
  EXPECT_NE(why.find("a link to the key file of another program folder"), std::string::npos);
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(link)));
  EXPECT_EQ(ProgramFolderKey(elsewhere.path()), theirs);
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
  home.Write(kProgramFolderKeyName, upper + "\n" + ProgramFolderIdentity(home.path()) + "\n");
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
