/*
 * Checks that spec help files are parsed into captions, help texts and limits, and that a menu
 * number and the metric flag choose the file name. The parsing cases write their own file in a
 * temporary home folder.
 */
#include "engine/spec_help_file.h"

#include <gtest/gtest.h>

#include "support/temp_folder.h"

namespace vm {
namespace {

TEST(SpecHelpFile, ReadsCaptionsHelpAndLimitsOnOneLineOrTwo) {
  testing::TempFolder home;
  // Limits come largest first, either as "6, 2" on one line or as 16.001 and 1 on two. Stroke ends
  // before its limits, so only two specs result.
  home.Write("HELP/help1.txt",
             "Bore, in\r\nThe cylinder bore, in inches.\r\n6, 2\r\n"
             "Number of Cylinders\r\nHow many cylinders, \"1\" to 16.\r\n16.001\r\n1\r\n"
             "Stroke\r\nCrank stroke.\r\n");
  auto specs = ReadSpecHelpFile(1, false, home.path());
  ASSERT_TRUE(specs);
  ASSERT_EQ(specs->size(), 2u) << "the third spec lacks its limits";
  EXPECT_EQ((*specs)[0].caption, "Bore, in");
  EXPECT_EQ((*specs)[0].max, 6);
  EXPECT_EQ((*specs)[0].min, 2);
  EXPECT_FALSE((*specs)[0].wholeNumbers);
  EXPECT_EQ((*specs)[1].help, "How many cylinders, \"1\" to 16.");
  EXPECT_TRUE((*specs)[1].wholeNumbers);
  // The spec index counts from zero, so 1 is the second caption; 5 is past the end and gives none.
  EXPECT_EQ(*SpecCaption(1, 1, false, home.path()), "Number of Cylinders");
  EXPECT_FALSE(SpecCaption(1, 5, false, home.path()));
  EXPECT_FALSE(SpecCaption(2, 0, false, home.path())) << "missing file";
}

TEST(SpecHelpFile, MillimetreFilesExistForSomeMenusOnly) {
  struct Case {
    int menu;
    bool metric;
    const char* name;
  };
  const Case cases[] = {{3, true, "help\\help3-m.txt"},
                        {9, true, "help\\help9.txt"},
                        {11, true, "help\\help11-m.txt"},
                        {8, true, "help\\help8.txt"},
                        {1, false, "help\\help1.txt"}};
  for (const auto& c : cases) EXPECT_EQ(SpecHelpFileName(c.menu, c.metric), c.name);
}

}  // namespace
}  // namespace vm
