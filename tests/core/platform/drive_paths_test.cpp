// Drive paths on this system: drive C in the home folder, the maker's root
// folder in any case, and drives that have no place here.
#include "platform/drive_paths.h"

#include <gtest/gtest.h>

#include "support/temp_folder.h"

namespace vm {
namespace {

namespace fs = std::filesystem;

TEST(DrivePaths, MakerRootInAnyCaseLandsInTheHomeFolder) {
  testing::TempFolder home;
  const fs::path root = home.path() / "quorvsft.qrv";
  for (const char* path : {"C:\\QUORVSFT.QRV", "c:\\Quorvsft.Qrv\\", "C:/quorvsft.qrv"}) {
    EXPECT_EQ(HostPath(path, home.path()).value().lexically_normal(), root.lexically_normal())
        << path;
  }
  home.Write("quorvsft.qrv/DravekFolder/DVK32.EXE", "x");
  EXPECT_EQ(HostPath("C:\\QUORVSFT.QRV\\DRAVEKFOLDER\\dvk32.exe", home.path()),
            root / "DravekFolder" / "DVK32.EXE");
}

TEST(DrivePaths, OtherPathsOfDriveCAndOtherDrives) {
  testing::TempFolder home;
  EXPECT_EQ(HostPath("C:\\Games\\x.txt", home.path()), home.path() / "Games" / "x.txt");
  EXPECT_EQ(HostPath("/usr/share/x", home.path()), fs::path("/usr/share/x"));
  EXPECT_FALSE(HostPath("D:\\x", home.path()).has_value());
}

}  // namespace
}  // namespace vm
