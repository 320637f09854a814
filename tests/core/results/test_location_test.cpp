// Names of saved tests and where their files are.
#include "results/test_location.h"

#include <gtest/gtest.h>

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
  TempProgramFolder home;
  home.Write("SAVEDDTA/dyno1/t1.dat", "x");
  EXPECT_EQ(*TestFolderText({TestPlace::Library, "DYNO1", "T1"}), "SAVEDDTA\\DYNO1");
  EXPECT_EQ(*TestFilePath({TestPlace::Library, "DYNO1", "T1"}, "DAT"),
            home.path() / "SAVEDDTA/dyno1/t1.dat");
  EXPECT_EQ(*TestFilePath({TestPlace::History, "", "03"}, "SPC"), home.path() / "HISTORY/03.SPC");
  EXPECT_EQ(*TestFilePath({TestPlace::Library, "", "Last"}, "PLT"),
            home.path() / "SAVEDDTA/Last.PLT");
  EXPECT_FALSE(TestFilePath({TestPlace::Library, "..", "X"}, "DAT"));
  EXPECT_FALSE(TestFilePath({TestPlace::History, "", "../X"}, "DAT"));
  EXPECT_EQ(TestDisplayName({TestPlace::Library, "DYNO1", "T1"}), "DYNO1\\T1");
  EXPECT_EQ(TestDisplayName({TestPlace::Library, "", "Last"}), "Last");
}

}  // namespace
}  // namespace vm::testing
