/*
 * Builds small program folders on disk, runs MigrateLibraryFolders on them and reads the files
 * back by path, so a rename shows as the same bytes under the long folder name. An old folder
 * moves when its long name is absent or an empty folder, and stays put when that folder already
 * holds files. Each test has its own TempFolder, so none depends on another.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/library_folders.h"
#include "support/temp_folder.h"

namespace vm {
namespace {
namespace fs = std::filesystem;

// The mixed spellings matter where file names are case-sensitive: a lookup of one fixed spelling
// would miss "tur" or "TotEng".
TEST(FolderMigration, RenamesOldShortNamedFoldersWhateverTheirCase) {
  testing::TempFolder folder;
  folder.Write("SHO/block.QRV", "short block");
  folder.Write("tur/turbo.QRV", "turbo");
  folder.Write("TotEng/engine.QRV", "engine");
  MigrateLibraryFolders(folder.path());
  EXPECT_EQ(folder.Read("Users Short Block Files/block.QRV"), "short block");
  EXPECT_EQ(folder.Read("Users Turbocharger Files/turbo.QRV"), "turbo");
  EXPECT_EQ(folder.Read("Users Total Engine Files/engine.QRV"), "engine");
  EXPECT_FALSE(fs::exists(folder.path() / "SHO"));
  EXPECT_FALSE(fs::exists(folder.path() / "tur"));
  EXPECT_FALSE(fs::exists(folder.path() / "TotEng"));
  // Folders that were not there are not made.
  EXPECT_FALSE(fs::exists(folder.path() / "Users Head Files"));
}

TEST(FolderMigration, OldFolderReplacesAnEmptyCurrentOne) {
  testing::TempFolder folder;
  fs::create_directories(folder.path() / "Users Cam Valve Train Files");
  folder.Write("CAM/grind.QRV", "cam");
  MigrateLibraryFolders(folder.path());
  EXPECT_EQ(folder.Read("Users Cam Valve Train Files/grind.QRV"), "cam");
  EXPECT_FALSE(fs::exists(folder.path() / "CAM"));
}

// The two folders are not merged, even though their file names differ, and this one conflict must
// not stop the remaining folders: EXH is still renamed.
TEST(FolderMigration, BothFoldersSurviveWhenTheCurrentOneHoldsFiles) {
  testing::TempFolder folder;
  folder.Write("HEA/old head.QRV", "old");
  folder.Write("Users Head Files/new head.QRV", "new");
  folder.Write("EXH/pipes.QRV", "exhaust");
  MigrateLibraryFolders(folder.path());
  EXPECT_EQ(folder.Read("HEA/old head.QRV"), "old");
  EXPECT_EQ(folder.Read("Users Head Files/new head.QRV"), "new");
  EXPECT_FALSE(fs::exists(folder.path() / "Users Head Files/old head.QRV"));
  // The others still move.
  EXPECT_EQ(folder.Read("Users Exhaust Files/pipes.QRV"), "exhaust");
}

TEST(FolderMigration, NothingToDoChangesNothing) {
  testing::TempFolder folder;
  folder.Write("Users Intake Files/a.QRV", "a");
  folder.Write("INTAKE/b.QRV", "b");
  // A plain file that bears an old folder's name must not be renamed into a library folder.
  folder.Write("ROO", "a file, not a library folder");
  MigrateLibraryFolders(folder.path());
  // The second call checks that repeating the migration is harmless.
  MigrateLibraryFolders(folder.path());
  EXPECT_EQ(folder.Read("Users Intake Files/a.QRV"), "a");
  EXPECT_EQ(folder.Read("INTAKE/b.QRV"), "b");
  EXPECT_EQ(folder.Read("ROO"), "a file, not a library folder");
  EXPECT_FALSE(fs::exists(folder.path() / "Users Roots SC Files"));
}

// The call must return without throwing and must not create the folder it was given.
TEST(FolderMigration, MissingProgramFolderIsPassedOver) {
  testing::TempFolder folder;
  MigrateLibraryFolders(folder.path() / "absent");
  EXPECT_FALSE(fs::exists(folder.path() / "absent"));
}

}  // namespace
}  // namespace vm
