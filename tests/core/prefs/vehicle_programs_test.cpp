// The vehicle program table: defaults below the maker's folder, folders
// kept once known, the user's program cleaned up, and which program files
// may be started.
#include "prefs/vehicle_programs.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "support/temp_folder.h"

namespace vm {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

// These tests follow a vehicle program from the config to a file that can be started.
// PrepareVehicleProgram picks the entry by VehicleProgramIndex, completes it and writes the result
// back into the config; VehicleProgramPath then accepts or refuses the file on disk. The last test
// covers the helpers that split and join folder and file names. An empty optional or path is the
// refusal in both steps, so callers must test the result before using it.
TEST(PrepareVehicleProgram, BuiltInProgramUsesTheDefaultFolderOnlyWhileNoneIsKnown) {
  TempFolder home;
  ConfigData config;
  config.VehicleProgramIndex = 0;
  auto entry = PrepareVehicleProgram(config, home.path());
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->file, "DVK32.EXE");
  EXPECT_EQ(entry->title, "DVK");
  EXPECT_EQ(entry->folder, (home.path() / "quorvsft.qrv" / "DVK30").string() + "/");
  EXPECT_EQ(config.VehicleProgramFolders[0], entry->folder);
  EXPECT_EQ(config.VehicleProgramFiles[0], "DVK32.EXE");

  config.VehicleProgramIndex = 5;
  config.VehicleProgramFolders[5] = "/opt/found/";
  entry = PrepareVehicleProgram(config, home.path());
  EXPECT_EQ(entry->folder, "/opt/found/");
  EXPECT_EQ(entry->title, "Mileon-Rx");
}

TEST(PrepareVehicleProgram, UserProgramIsTrimmedAndGetsASeparatorButKeepsItsFolderCase) {
  TempFolder home;
  ConfigData config;
  config.VehicleProgramIndex = kUserVehicleProgram;
  config.VehicleProgramFiles[3] = " myprog.exe ";
  // The file name and title are put in capitals, but the folder is only trimmed, because changing
  // its case would name another folder on a case-sensitive file system.
  config.VehicleProgramFolders[3] = "  /home/Me/Progs ";
  config.VehicleProgramTitles[3] = " my prog";
  const auto entry = PrepareVehicleProgram(config, home.path());
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->file, "MYPROG.EXE");
  EXPECT_EQ(entry->folder, "/home/Me/Progs/");
  EXPECT_EQ(entry->title, "MY PROG");
  EXPECT_EQ(config.VehicleProgramFolders[3], "/home/Me/Progs/");
  EXPECT_EQ(config.VehicleProgramFiles[3], "MYPROG.EXE");
}

TEST(PrepareVehicleProgram, RefusesAnIndexOutsideTheTable) {
  ConfigData config;
  // -1 and 6 lie just outside the valid range of 0 to 5.
  for (int index : {-1, 6, 32767}) {
    config.VehicleProgramIndex = index;
    EXPECT_FALSE(PrepareVehicleProgram(config, "/tmp")) << index;
  }
}

TEST(VehicleProgramPath, OnlyABareNameOfAnExecutableFileInsideTheFolder) {
  TempFolder dir;
  // The name on disk differs in case from the one asked for. The match ignores case and returns
  // the spelling on disk, which is the one that can be opened.
  const fs::path program = dir.Write("DvK32.exe", "#!/bin/sh\n");
  ::chmod(program.c_str(), 0755);
  dir.Write("plain.exe", "data");
  // A folder usually has its execute bits set, so a check of permissions alone would let it
  // through.
  fs::create_directory(dir.path() / "sub.exe");
  const std::string folder = dir.path().string() + "/";
  EXPECT_EQ(VehicleProgramPath({"DVK32.EXE", folder, "DVK"}), program);
  // "../DvK32.exe" and the names like it are refused for having a path in them, before it matters
  // where they lead.
  for (const char* bad :
       {"plain.exe", "sub.exe", "none.exe", "", "..", "../DvK32.exe", "x/../DvK32.exe", "/bin/sh"})
    EXPECT_FALSE(VehicleProgramPath({bad, folder, ""})) << bad;
  EXPECT_FALSE(VehicleProgramPath({"DVK32.EXE", folder + "missing/", ""}));
}

TEST(FoundProgramFolder, KeepsTheTrailingSeparator) {
  EXPECT_EQ(FoundProgramFolder("/home/me/dvk/DVK32.EXE", "DVK32.EXE"), "/home/me/dvk/");
  EXPECT_EQ(InVehicleFolder("/a/b", kEngineCurveFileName), "/a/b/engcurve.qrv");
  EXPECT_EQ(InVehicleFolder("/a/b/", kVehicleResultFileName), "/a/b/CircOutF.txt");
}

}  // namespace
}  // namespace vm
