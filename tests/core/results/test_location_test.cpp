// Names of saved tests and where their files are.
#include "results/test_location.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/text_file.h"
#include "support/names_leading_out.h"
#include "support/temp_folder.h"

namespace vm::testing {
namespace {

TEST(TestLocation, NameRules) {
  for (const char* good : {"T1", "LAST", "ABCDEFGH", "dyno-1", "A_B"}) {
    EXPECT_TRUE(ValidTestName(good)) << good;
  }
  for (const char* bad :
       {"",     "ABCDEFGHI", "A.B", "..",  "A/B", "A\\B", "C:",  "A B", "A*",  "A?",
        "A\"B", "A|B",       "A<B", "A>B", "A+B", "A=B",  "A;B", "A,B", "[A]", "A\tB"}) {
    EXPECT_FALSE(ValidTestName(bad)) << bad;
  }
  EXPECT_TRUE(ValidHistoryNumber("07"));
  for (const char* bad : {"7", "007", "..", "ab", "7a", "-1"}) {
    EXPECT_FALSE(ValidHistoryNumber(bad)) << bad;
  }
  EXPECT_FALSE(ValidTestLocation({TestPlace::History, "X", "07"}));
}

TEST(TestLocation, PathsStayInTheirFolder) {
  TempFolder home;
  home.Write("SAVEDDTA/dyno1/t1.dat", "x");
  EXPECT_EQ(*TestFolderText({TestPlace::Library, "DYNO1", "T1"}), "SAVEDDTA\\DYNO1");
  EXPECT_EQ(*TestFilePath({TestPlace::Library, "DYNO1", "T1"}, "DAT", home.path()),
            home.path() / "SAVEDDTA/dyno1/t1.dat");
  EXPECT_EQ(*TestFilePath({TestPlace::History, "", "03"}, "SPC", home.path()),
            home.path() / "HISTORY/03.SPC");
  EXPECT_EQ(*TestFilePath({TestPlace::Library, "", "Last"}, "PLT", home.path()),
            home.path() / "SAVEDDTA/Last.PLT");
  EXPECT_FALSE(TestFilePath({TestPlace::Library, "..", "X"}, "DAT", home.path()));
  EXPECT_FALSE(TestFilePath({TestPlace::History, "", "../X"}, "DAT", home.path()));
  EXPECT_EQ(TestDisplayName({TestPlace::Library, "DYNO1", "T1"}), "DYNO1\\T1");
  EXPECT_EQ(TestDisplayName({TestPlace::Library, "", "Last"}), "Last");
}

// A test is named from the history's index, the graph's list of tests or
// the library's listing; a name that leads out names no file, but a link the
// user made there (a test folder, HISTORY, a test's file) is followed.
TEST(TestLocation, LinksTheUserMadeAreFollowedAndNamesLeadingOutNameNoFile) {
  TempFolder home;
  TempFolder outside;
  PlantLinksOut(home.path() / "SAVEDDTA", outside.path());
  std::filesystem::create_symlink(outside.path() / "x", home.path() / "SAVEDDTA" / "T1.DAT");
  std::filesystem::create_directory_symlink(outside.path(), home.path() / "HISTORY");
  const TestLocation outsideTests[] = {{TestPlace::Library, "OUTDIR", "T1"},
                                       {TestPlace::Library, "outdir", "T1"},
                                       {TestPlace::Library, "", "T1"},
                                       {TestPlace::Library, "", "t1"},
                                       {TestPlace::History, "", "03"}};
  std::ofstream(outside.path() / "T1.DAT") << "outside";
  std::ofstream(outside.path() / "03.DAT") << "outside";
  for (const TestLocation& test : outsideTests) {
    const auto path = TestFilePath(test, "DAT", home.path());
    ASSERT_TRUE(path) << test.folder << "\\" << test.name;
    EXPECT_EQ(ReadFileBytes(*path), "outside") << test.folder << "\\" << test.name;
  }
  for (const std::string& name : NamesLeadingOut(outside.path())) {
    EXPECT_FALSE(TestFilePath({TestPlace::Library, name, "T2"}, "DAT", home.path())) << name;
    // As a test's name the planted links gain ".DAT" and name no link;
    // T1.DAT above is the file link.
    if (!ValidTestName(name)) {
      EXPECT_FALSE(TestFilePath({TestPlace::Library, "", name}, "DAT", home.path())) << name;
    }
  }
  EXPECT_EQ(TestFilePath({TestPlace::Library, "", "T2"}, "DAT", home.path()),
            home.path() / "SAVEDDTA/T2.DAT");
}

}  // namespace
}  // namespace vm::testing
