/*
 * Checks how the cycle names and output labels are read from text files into one NameTables, and
 * the fixed list of forbidden characters. Each reader takes a path and returns whether it could
 * read; ReadNameFiles finds both files under a folder.
 */
#include "engine/name_tables.h"

#include <gtest/gtest.h>

#include "support/temp_folder.h"

namespace vm {
namespace {

TEST(ReadCycleNames, QuotedItemKeepsItsCommaAndMissingNamesStayEmpty) {
  testing::TempFolder folder;
  std::string text = "Pressure, Volume\r\n\"Temp, Cyl\"";
  // The quoted name counts as one item at index 2, so N3 lands at 3 and N19 at 19, leaving 20 to
  // 26 without names.
  for (int i = 3; i < 20; ++i) text += ",N" + std::to_string(i);
  text += "\r\n";
  NameTables names;
  // Planted past the last name in the file, so the reader must blank it rather than leave it.
  names.CycleNames[25] = "stale";
  ASSERT_TRUE(ReadCycleNames(folder.Write("CYCNAMES.TXT", text), names));
  EXPECT_EQ(names.CycleNames[0], "Pressure");
  EXPECT_EQ(names.CycleNames[1], "Volume");
  EXPECT_EQ(names.CycleNames[2], "Temp, Cyl");
  EXPECT_EQ(names.CycleNames[19], "N19");
  for (int i = 20; i <= 26; ++i) EXPECT_EQ(names.CycleNames[static_cast<std::size_t>(i)], "");
}

TEST(ReadOutputLabels, WholeLinesUpToFifty) {
  testing::TempFolder folder;
  std::string text;
  // Sixty lines overrun the table on purpose: labels 0 to 49 are kept and entry 50 stays empty.
  for (int i = 0; i < 60; ++i) text += "Label " + std::to_string(i) + ", unit\r\n";
  NameTables names;
  ASSERT_TRUE(ReadOutputLabels(folder.Write("OUTLABEL.TXT", text), names));
  EXPECT_EQ(names.OutputLabels[0], "Label 0, unit");
  EXPECT_EQ(names.OutputLabels[49], "Label 49, unit");
  EXPECT_EQ(names.OutputLabels[50], "");
}

TEST(NameFiles, MissingFileIsReportedAndLeavesTheTable) {
  NameTables names;
  names.CycleNames[0] = "kept";
  EXPECT_FALSE(ReadCycleNames("/nonexistent/CYCNAMES.TXT", names));
  EXPECT_FALSE(ReadOutputLabels("/nonexistent/OUTLABEL.TXT", names));
  EXPECT_EQ(names.CycleNames[0], "kept");
}

TEST(ReadNameFiles, ReadsBothFromTheTextFolderWhateverTheirCase) {
  testing::TempFolder folder;
  NameTables names;
  // With neither file written yet, the read must report failure.
  EXPECT_FALSE(ReadNameFiles(folder.path(), names));
  folder.Write("text/cycnames.txt", "Cyl Pressure\r\n");
  folder.Write("text/OutLabel.txt", "RPM\r\n");
  EXPECT_TRUE(ReadNameFiles(folder.path(), names));
  EXPECT_EQ(names.CycleNames[0], "Cyl Pressure");
  EXPECT_EQ(names.OutputLabels[0], "RPM");
}

TEST(ForbiddenNameChars, SixteenInOrder) {
  EXPECT_EQ(ForbiddenNameChars[0], "/");
  EXPECT_EQ(ForbiddenNameChars[14], " ");
  EXPECT_EQ(ForbiddenNameChars[15], "\"");
  EXPECT_EQ(ForbiddenNameChars[16], "");
}

}  // namespace
}  // namespace vm
