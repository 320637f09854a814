#include "platform/program_folder_key.h"

#include <gtest/gtest.h>

#include <filesystem>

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

}  // namespace
}  // namespace vm
