/*
 * Checks how names written in DOS style become paths under a program folder, and how that folder
 * is filled from the shipped data. The tests lay out files in temporary folders, call the resolver
 * or the seeder, then compare the paths or bytes found on disk. ResolvePath is checked for
 * spelling and case, while ResolveInside must also refuse names that lead out. The seeding tests
 * run SeedProgramFolder once or twice over the same home, since what it may overwrite depends on
 * whether the shipped version changed in between.
 */
#include "platform/program_folder.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/mount.h>

#include <algorithm>
#include <optional>

#include "platform/text_file.h"
#include "saving/program_folder_seed.h"
#include "saving/save_file.h"
#include "support/names_leading_out.h"
#include "support/temp_folder.h"

namespace vm {
namespace {
namespace fs = std::filesystem;

// Backslashes and slashes both separate folders, and a dot at the end of a name is dropped, so
// "CMMNLIST." finds CMMNLIST. The path returned has the spelling on disk, not the one asked for,
// which matters where file names are case-sensitive.
TEST(ResolvePath, FindsExistingNamesWhateverTheirCase) {
  testing::TempFolder dir;
  dir.Write("TEXT/CYCNAMES.TXT", "x");
  dir.Write("PLOTDATA/CMMNLIST", "y");
  EXPECT_EQ(ResolvePath("text\\cycnames.txt", dir.path()), dir.path() / "TEXT" / "CYCNAMES.TXT");
  EXPECT_EQ(ResolvePath("PlotData/CMMNLIST.", dir.path()), dir.path() / "PLOTDATA" / "CMMNLIST");
}

TEST(ResolvePath, NewNamesTakeTheirOneSpelling) {
  testing::TempFolder dir;
  EXPECT_EQ(ResolvePath("plotdata\\PLOTDATA.TMP", dir.path()), dir.path() / "PLOTDATA" / "PLOTDATA.TMP");
  EXPECT_EQ(ResolvePath("Users Total Engine Files\\My V8.QRV", dir.path()),
            dir.path() / "Users Total Engine Files" / "My V8.QRV");
  EXPECT_EQ(ResolvePath("CamFiles/x.cam", dir.path()), dir.path() / "CAMFILES" / "x.cam");
}

TEST(ResolveInside, NamesBuiltToLeadOutAreRefused) {
  testing::TempFolder dir, outside;
  testing::PlantLinksOut(dir.path(), outside.path());
  for (const std::string& name : testing::NamesLeadingOut(outside.path()))
    EXPECT_FALSE(ResolveInside(name, dir.path())) << name;
  EXPECT_FALSE(ResolveInside("", dir.path()));
  // The length of 10 keeps the zero byte and the x after it in the string: 8 letters, the zero and
  // one more. Without it the string would end at CAMFILES, an ordinary name inside the folder.
  EXPECT_FALSE(ResolveInside(std::string("CAMFILES\0x", 10), dir.path()));
}

// A link the user made in the folder is followed wherever it leads: the
// user keeps files elsewhere through it.
TEST(ResolveInside, LinksTheUserMadeAreFollowed) {
  testing::TempFolder dir, outside;
  testing::PlantLinksOut(dir.path(), outside.path());
  for (const std::string& name : testing::NamesThroughLinks()) {
    const std::optional<fs::path> path = ResolveInside(name, dir.path());
    ASSERT_TRUE(path) << name;
    EXPECT_EQ(ReadFileBytes(*path), "outside") << name;
  }
}

// The names the program writes itself still resolve as ResolvePath does,
// found whatever their case, missing ones where they would be made, and
// a link that stays in the folder is followed.
TEST(ResolveInside, NamesInsideResolveAsTheyAlwaysDid) {
  testing::TempFolder dir;
  dir.Write("CAMFILES/SB224INT.CAM", "x");
  dir.Write("Users Head Files/Ported 2.02", "x");
  fs::create_directory_symlink(dir.path() / "CAMFILES", dir.path() / "CAMS");
  const fs::path cam = dir.path() / "CAMFILES" / "SB224INT.CAM";
  // Doubled separators and "." steps collapse, and "..x" is an ordinary name because only its
  // first characters are dots. The last case keeps CAMS in the result: the link is followed to
  // find the file, but the path is not rewritten to its target.
  const struct {
    const char* name;
    fs::path found;
  } cases[] = {
      {"camfiles\\sb224int.cam", cam},
      {"CamFiles/./SB224INT.CAM", cam},
      {"CAMFILES\\\\SB224INT.CAM.", cam},
      {"users head files\\PORTED 2.02", dir.path() / "Users Head Files" / "Ported 2.02"},
      {"CAMFILES/NEW.CAM", dir.path() / "CAMFILES" / "NEW.CAM"},
      {"Street\\..x\\Mild.cam", dir.path() / "Street" / "..x" / "Mild.cam"},
      {"CAMS/SB224INT.CAM", dir.path() / "CAMS" / "SB224INT.CAM"},
  };
  for (const auto& c : cases) EXPECT_EQ(ResolveInside(c.name, dir.path()), c.found) << c.name;
}

// Runs a test from inside `folder` with $VELMORA_HOME set to `home`; the
// current folder and the variable are put back after.
class HomeFromCurrentFolder {
 public:
  HomeFromCurrentFolder(const fs::path& folder, const char* home) : folder_(fs::current_path()) {
    // The value is copied because setenv may invalidate the pointer getenv gave. An unset variable
    // leaves home_ empty, so the destructor can tell it from one set to an empty string and unset
    // it again.
    if (const char* now = std::getenv("VELMORA_HOME")) home_ = now;
    fs::current_path(folder);
    ::setenv("VELMORA_HOME", home, 1);
  }
  ~HomeFromCurrentFolder() {
    fs::current_path(folder_);
    if (home_) {
      ::setenv("VELMORA_HOME", home_->c_str(), 1);
    } else {
      ::unsetenv("VELMORA_HOME");
    }
  }

 private:
  fs::path folder_;
  std::optional<std::string> home_;
};

TEST(ProgramFolder, ARelativeHomeIsMadeAbsolute) {
  testing::TempFolder dir;
  HomeFromCurrentFolder scope(dir.path(), "home-1");
  // Read back from the system rather than taken from dir.path(), since the current folder is
  // reported with links resolved and the temporary folder may be reached through one.
  const fs::path here = fs::current_path();
  const fs::path folder = DefaultProgramFolder();
  EXPECT_EQ(folder, here / "home-1");
  // A path joined under the folder is kept and joined again by its
  // writers: it must still name the same file, not one in home-1/home-1.
  const fs::path saved = ResolvePath("SAVEDDTA\\Run 1.DAT", folder);
  EXPECT_EQ(ResolvePath(saved.string(), folder), saved);
  EXPECT_EQ(saved, here / "home-1" / "SAVEDDTA" / "Run 1.DAT");
}

// Two folders stand for the installed data and the user's home. Ship writes its version into each
// file's text, so a test can read from a copy which release it came from. Calling it again changes
// only the shipped side; home follows when SeedProgramFolder runs.
class SeedTest : public ::testing::Test {
 protected:
  testing::TempFolder shipped, home;
  void Ship(const char* version) {
    shipped.Write("VERSION", version);
    shipped.Write("TEXT/OUTLABEL.TXT", std::string("labels ") + version);
    shipped.Write("CALC-m/DEWPNT.CLC", std::string("menu ") + version);
    shipped.Write("Example Head Files/Stock.QRV", std::string("head ") + version);
    shipped.Write("CURENGPR.QRV", std::string("engine ") + version);
    shipped.Write("readme.doc", std::string("notes ") + version);
    shipped.Write("vmexmp/SBCVhed.NEW", std::string("examples ") + version);
    shipped.Write("vmexmp/userheds", std::string("list ") + version);
  }
};

// Ship makes none of the work folders listed below, so finding them in home shows that seeding
// creates them itself.
TEST_F(SeedTest, CopiesMissingFilesAndCreatesTheWorkFolders) {
  Ship("1");
  ASSERT_TRUE(SeedProgramFolder(shipped.path(), home.path()));
  EXPECT_EQ(home.Read("TEXT/OUTLABEL.TXT"), "labels 1");
  EXPECT_EQ(home.Read("CURENGPR.QRV"), "engine 1");
  for (const char* folder : {"Users Total Engine Files", "Users Turbocharger Files", "ENGDAT",
                             "SAVEDDTA", "PLOTDATA", "HISTORY"})
    EXPECT_TRUE(fs::is_directory(home.path() / folder)) << folder;
}

// CURENGPR.QRV is shipped too, yet once it is in home it belongs to the user: version 2 brings
// "engine 2" and the user's text must survive. Mine.QRV has no shipped counterpart and must not be
// cleared away.
TEST_F(SeedTest, RefreshesProgramFilesOnANewVersionButNeverUserFiles) {
  Ship("1");
  ASSERT_TRUE(SeedProgramFolder(shipped.path(), home.path()));
  home.Write("CURENGPR.QRV", "the user's engine");
  home.Write("Users Head Files/Mine.QRV", "mine");
  Ship("2");
  ASSERT_TRUE(SeedProgramFolder(shipped.path(), home.path()));
  EXPECT_EQ(home.Read("TEXT/OUTLABEL.TXT"), "labels 2");
  EXPECT_EQ(home.Read("CALC-m/DEWPNT.CLC"), "menu 2");
  EXPECT_EQ(home.Read("Example Head Files/Stock.QRV"), "head 2");
  // The release notes describe the version installed.
  EXPECT_EQ(home.Read("readme.doc"), "notes 2");
  EXPECT_EQ(home.Read("CURENGPR.QRV"), "the user's engine");
  EXPECT_EQ(home.Read("Users Head Files/Mine.QRV"), "mine");
}

// Both files lie in vmexmp, so the choice is made by file and not by folder: an edited example is
// overwritten by the new version, while userheds keeps the user's text.
TEST_F(SeedTest, RefreshesShippedExamplesButNeverTheUsersCategories) {
  Ship("1");
  ASSERT_TRUE(SeedProgramFolder(shipped.path(), home.path()));
  home.Write("vmexmp/userheds", "the user's list");
  home.Write("vmexmp/SBCVhed.NEW", "edited");
  Ship("2");
  ASSERT_TRUE(SeedProgramFolder(shipped.path(), home.path()));
  EXPECT_EQ(home.Read("vmexmp/SBCVhed.NEW"), "examples 2");
  EXPECT_EQ(home.Read("vmexmp/userheds"), "the user's list");
}

// The counterpart of the refresh tests: VERSION is the same on both runs, so a program file that
// is already there is not copied again, even though its bytes differ from the shipped ones.
TEST_F(SeedTest, SameVersionLeavesChangedProgramFilesAlone) {
  Ship("1");
  ASSERT_TRUE(SeedProgramFolder(shipped.path(), home.path()));
  home.Write("TEXT/OUTLABEL.TXT", "edited");
  ASSERT_TRUE(SeedProgramFolder(shipped.path(), home.path()));
  EXPECT_EQ(home.Read("TEXT/OUTLABEL.TXT"), "edited");
}

TEST(SeedShippedData, EveryShippedFileArrivesWholeAndNoTemporaryIsLeft) {
  testing::TempFolder home;
  const fs::path shipped = testing::ShippedDataDir();
  ASSERT_TRUE(SeedProgramFolder(shipped, home.path()));
  int files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(shipped)) {
    if (!entry.is_regular_file()) continue;
    const fs::path relative = entry.path().lexically_relative(shipped);
    // The copy is looked up through ResolvePath because its spelling in home may differ in case
    // from the shipped one.
    const fs::path copy = ResolvePath(relative.generic_string(), home.path());
    EXPECT_EQ(ReadFileBytes(copy), ReadFileBytes(entry.path())) << relative;
    ++files;
  }
  // Guards against a shipped folder that is empty or nearly so, over which the loop above would
  // pass having compared little or nothing.
  EXPECT_GT(files, 100);
  for (const auto& entry : fs::recursive_directory_iterator(home.path()))
    EXPECT_FALSE(IsStagingName(entry.path().filename().string())) << entry.path();
}

// A small file system of its own, as a nearly full disk is; nothing when
// this process may not mount one.
class SmallDisk {
 public:
  // The folder must exist already to be mounted on. Mounting usually needs privileges, so a
  // failure is only remembered and the caller decides what to do.
  explicit SmallDisk(const fs::path& at) : at_(at) {
    mounted_ = ::mount("tmpfs", at.c_str(), "tmpfs", 0, "size=256k") == 0;
  }
  ~SmallDisk() {
    // MNT_DETACH takes the mount out of the tree at once even if something still holds it open,
    // where a plain unmount would fail as busy.
    if (mounted_) ::umount2(at_.c_str(), MNT_DETACH);
  }
  bool mounted() const { return mounted_; }

 private:
  fs::path at_;
  bool mounted_ = false;
};

TEST(SeedShippedData, AFullDiskIsSaidAndTheFoldersLeftEmptyAreTakenAway) {
  testing::TempFolder dir;
  // Declared after dir so that it is destroyed first: the mount must be gone before the temporary
  // folder under it is removed.
  SmallDisk disk(dir.path());
  if (!disk.mounted()) GTEST_SKIP() << "no file system can be mounted here";
  // The start makes the program folder before it takes the lock in it.
  const fs::path home = dir.path() / "velmora";
  fs::create_directories(home);
  dir.Write("velmora/velmora.lock", "");
  // Empty folders of the user's own, one named as a shipped folder: the
  // start did not make them, so they stay.
  const std::vector<fs::path> users = {home / "My Dyno Notes", home / "HELP"};
  for (const fs::path& folder : users) fs::create_directories(folder);
  std::string why;
  EXPECT_FALSE(SeedProgramFolder(testing::ShippedDataDir(), home, &why));
  EXPECT_EQ(why, "the disk is full");
  EXPECT_TRUE(fs::exists(home / "velmora.lock"));
  for (const fs::path& folder : users) EXPECT_TRUE(fs::is_directory(folder)) << folder;
  for (const auto& entry : fs::recursive_directory_iterator(home)) {
    // The user's folders are empty on purpose and were checked above. Any other folder still here
    // must hold something, or the failed seeding left it behind.
    if (std::find(users.begin(), users.end(), entry.path()) != users.end()) continue;
    if (entry.is_directory()) {
      EXPECT_FALSE(fs::is_empty(entry.path())) << entry.path();
    }
    EXPECT_FALSE(IsStagingName(entry.path().filename().string())) << entry.path();
  }
}

// The data is looked for in share/velmora next to the bin folder, and an empty path means none was
// found. The expected path is canonical, with no ".." step or link left in it.
TEST(FindShippedData, LooksBesideTheExecutable) {
  testing::TempFolder dir;
  fs::create_directories(dir.path() / "bin");
  EXPECT_TRUE(FindShippedData(dir.path() / "bin").empty());
  fs::create_directories(dir.path() / "share" / "velmora");
  EXPECT_EQ(FindShippedData(dir.path() / "bin"), fs::canonical(dir.path() / "share" / "velmora"));
}

}  // namespace
}  // namespace vm
