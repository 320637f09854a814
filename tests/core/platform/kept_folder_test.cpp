// A kept folder put back after each kind of change a window's road can make
// to the program folder: afterwards it holds the same entries with the same
// bytes and permissions as when kept, and there is nothing more to put back.
#include "support/kept_folder.h"

#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>

#include "support/folder_tree.h"
#include "support/temp_folder.h"

namespace vm::testing {
namespace {

namespace fs = std::filesystem;

// The name becomes the test's suffix once other characters turn into underscores, so two names
// must still differ after that.
struct Change {
  const char* name;
  std::function<void(const fs::path&)> make;
};

// Keyed by path relative to the root, so maps taken before and after compare directly; the root's
// own permissions are not in it.
std::map<std::string, fs::perms> Permissions(const fs::path& root) {
  std::map<std::string, fs::perms> found;
  for (const auto& entry : fs::recursive_directory_iterator(root))
    found[entry.path().lexically_relative(root).string()] = entry.status().permissions();
  return found;
}

// TEST_P and TEST_F share this fixture, so a TEST_F body must not call GetParam().
class KeptFolderTest : public ::testing::TestWithParam<Change> {
 protected:
  KeptFolderTest() {
    // Nine bytes, as many as the "a motor!!" that one change writes over it: keep them equal, or
    // the size alone would give that change away.
    folder_.Write("program/ENGINE.ENG", "an engine");
    folder_.Write("program/PREFS.DAT", "preferences");
    folder_.Write("program/SAVEDDTA/D/R1.DAT", "a saved test");
    folder_.Write("program/SAVEDDTA/D/R2.DAT", "another test");
    // Written long before the walk, as the program's files are: a write
    // during the walk stamps a later time.
    const auto before = fs::file_time_type::clock::now() - std::chrono::hours(1);
    for (const auto& entry : fs::recursive_directory_iterator(Root())) {
      if (entry.is_regular_file()) fs::last_write_time(entry.path(), before);
    }
  }

  fs::path Root() const { return folder_.path() / "program"; }

  TempFolder folder_;
};

TEST_P(KeptFolderTest, PutsBackWhatChanged) {
  // Taken before the folder is kept and changed, so the comparison does not rest on KeptFolder's
  // own account of it.
  const auto bytes = Tree(Root());
  const auto permissions = Permissions(Root());
  // The kept copy lies beside the program folder, not in it, so it never shows up in the trees
  // compared.
  KeptFolder kept(Root(), folder_.path() / "kept");

  GetParam().make(Root());
  EXPECT_TRUE(kept.PutBack());

  EXPECT_EQ(Tree(Root()), bytes);
  EXPECT_EQ(Permissions(Root()), permissions);
  // A second call that still put something back would mean the first had left a difference.
  EXPECT_FALSE(kept.PutBack());
}

TEST_F(KeptFolderTest, LeavesAFolderNothingChangedAsItIs) {
  KeptFolder kept(Root(), folder_.path() / "kept");
  // Opens the file and reads one byte: reading alone must not count as a change.
  std::ifstream(Root() / "ENGINE.ENG").get();
  EXPECT_FALSE(kept.PutBack());
}

INSTANTIATE_TEST_SUITE_P(
    EachChange, KeptFolderTest,
    ::testing::Values(
        Change{"rewritten at the same size",
               [](const fs::path& root) { std::ofstream(root / "ENGINE.ENG") << "a motor!!"; }},
        Change{"removed", [](const fs::path& root) { fs::remove(root / "SAVEDDTA/D/R1.DAT"); }},
        Change{"added",
               [](const fs::path& root) { std::ofstream(root / "SAVEDDTA/D/R3.DAT") << "new"; }},
        Change{"folder added",
               [](const fs::path& root) {
                 fs::create_directories(root / "SAVEDDTA/NEW");
                 std::ofstream(root / "SAVEDDTA/NEW/R1.DAT") << "moved";
               }},
        Change{"folder removed", [](const fs::path& root) { fs::remove_all(root / "SAVEDDTA"); }},
        Change{"made read-only",
               [](const fs::path& root) {
                 // The bytes stay as they were; only the permissions differ.
                 fs::permissions(root / "PREFS.DAT", fs::perms::owner_write,
                                 fs::perm_options::remove);
               }},
        Change{"file become a folder",
               [](const fs::path& root) {
                 // The file has to go first, as a folder cannot be made under a name a file holds.
                 fs::remove(root / "ENGINE.ENG");
                 fs::create_directory(root / "ENGINE.ENG");
               }}),
    [](const ::testing::TestParamInfo<Change>& info) {
      std::string name = info.param.name;
      // GoogleTest takes only letters, digits and underscores here: "made read-only" becomes
      // "made_read_only".
      for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      }
      return name;
    });

}  // namespace
}  // namespace vm::testing
