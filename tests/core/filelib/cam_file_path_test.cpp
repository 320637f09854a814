#include "filelib/cam_file_path.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/program_folder.h"
#include "platform/text_file.h"
#include "support/names_leading_out.h"
#include "support/temp_folder.h"

namespace vm {
namespace {
namespace fs = std::filesystem;

struct CamFolder {
  testing::TempFolder program;
  testing::TempFolder elsewhere;
  CamFolder() {
    program.Write("CAMFILES/SB224INT.CAM", "x");
    program.Write("CAMFILES/Street/Mild.cam", "x");
    program.Write("secret.txt", "x");
    elsewhere.Write("OWN.CAM", "x");
  }
  fs::path Cam(const char* relative) const { return program.path() / "CAMFILES" / relative; }
};

TEST(CamFilePath, RelativeNamesStayInsideCamFiles) {
  CamFolder f;
  EXPECT_EQ(ResolveCamFileName("sb224int.cam", f.program.path()), f.Cam("SB224INT.CAM"));
  EXPECT_EQ(ResolveCamFileName(" SB224INT.CAM  ", f.program.path()), f.Cam("SB224INT.CAM"));
  EXPECT_EQ(ResolveCamFileName("STREET\\MILD.CAM", f.program.path()), f.Cam("Street/Mild.cam"));
  // Missing: its place.
  EXPECT_EQ(ResolveCamFileName("NEW.CAM", f.program.path()), f.Cam("NEW.CAM"));
  for (const char* name : {"..\\secret.txt", "../secret.txt", "Street/../../secret.txt", ".."})
    EXPECT_FALSE(ResolveCamFileName(name, f.program.path())) << name;
}

// A name names a place a file could be read from when its folder is
// there; the file itself may be missing (told as not found).
TEST(CamFilePath, APlaceNeedsItsFolder) {
  CamFolder f;
  EXPECT_TRUE(CamFileNamePlaceExists("SB224INT.CAM", f.program.path()));
  EXPECT_TRUE(CamFileNamePlaceExists("STREET\\GONE.CAM", f.program.path()));
  EXPECT_TRUE(CamFileNamePlaceExists("GONE.CAM", f.program.path()));
  for (const char* name :
       {"", "  ", "NOWHERE\\GONE.CAM", "Street/Deeper/GONE.CAM", "..\\secret.txt"})
    EXPECT_FALSE(CamFileNamePlaceExists(name, f.program.path())) << name;
}

TEST(CamFilePath, OnlyRegularFilesAreNamed) {
  CamFolder f;
  ASSERT_EQ(mkfifo(f.Cam("PIPE.CAM").c_str(), 0600), 0);
  EXPECT_FALSE(ResolveCamFileName("PIPE.CAM", f.program.path()));
  EXPECT_FALSE(ResolveCamFileName("Street", f.program.path()));
}

// A folder of CAMFILES the user made a link to a folder elsewhere: its cam
// files are read through it.
TEST(CamFilePath, ALinkTheUserMadeInCamFilesIsFollowed) {
  CamFolder f;
  fs::create_directory_symlink(f.elsewhere.path(), f.Cam("LINKED"));
  EXPECT_EQ(ResolveCamFileName("LINKED/OWN.CAM", f.program.path()), f.Cam("LINKED/OWN.CAM"));
  EXPECT_FALSE(ResolveCamFileName("LINKED/../../OWN.CAM", f.program.path()));
}

// An engine file names its cam file in its own words; a name built to lead
// out of CAMFILES reads nothing there. A full path or a drive is looked for
// by its file name in CAMFILES, except a full path to a file that is there,
// the user's own pick (below).
TEST(CamFilePath, NamesBuiltToLeadOutReadNothingOutsideCamFiles) {
  CamFolder f;
  testing::TempFolder outside;
  testing::PlantLinksOut(f.Cam(""), outside.path());
  const fs::path picked = outside.path() / "x";
  for (const std::string& name : testing::NamesLeadingOut(outside.path())) {
    const std::optional<fs::path> path = ResolveCamFileName(name, f.program.path());
    const bool full =
        name.find(':') != std::string::npos || name.front() == '/' || name.front() == '\\';
    if (!full) {
      EXPECT_FALSE(path) << name;
      EXPECT_FALSE(CamFileNamePlaceExists(name, f.program.path())) << name;
    } else if (path && name != picked.string()) {
      EXPECT_EQ(path->parent_path(), f.Cam("").parent_path()) << name << " gave " << *path;
    }
  }
  // A link the user made in CAMFILES is followed.
  for (const std::string& name : testing::NamesThroughLinks()) {
    const std::optional<fs::path> path = ResolveCamFileName(name, f.program.path());
    ASSERT_TRUE(path) << name;
    EXPECT_EQ(ReadFileBytes(*path), "outside") << name;
  }
}

TEST(CamFilePath, FullPathsAreTakenWhenTheFileIsThere) {
  CamFolder f;
  fs::path own = f.elsewhere.path() / "OWN.CAM";
  EXPECT_EQ(ResolveCamFileName(own.string(), f.program.path()), own);
  // Not there (another machine's path): the file name under CAMFILES.
  EXPECT_EQ(ResolveCamFileName("/media/old/cams/SB224INT.CAM", f.program.path()),
            f.Cam("SB224INT.CAM"));
  EXPECT_EQ(ResolveCamFileName("D:\\CAMS\\sb224int.cam", f.program.path()), f.Cam("SB224INT.CAM"));
  EXPECT_EQ(ResolveCamFileName("A:SB224INT.CAM", f.program.path()), f.Cam("SB224INT.CAM"));
  // A folder is no cam file.
  EXPECT_EQ(ResolveCamFileName(f.elsewhere.path().string(), f.program.path()),
            f.Cam(f.elsewhere.path().filename().string().c_str()));
}

}  // namespace
}  // namespace vm
