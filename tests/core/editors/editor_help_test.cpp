// An editor's help file as the editor reads it at each activation: limits
// on one line or two, captions kept with their commas, and a short or
// missing file leaving the specs it lacks with no limits and a note.
#include "editors/editor_help.h"

#include <gtest/gtest.h>

#include "support/temp_folder.h"

namespace vm {
namespace {

const EditorSpec& Block() { return *FindSpecEditor("frmShortBlock"); }

std::string Records(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) {
    text += "Spec " + std::to_string(i) + ", in\r\nHelp, with \"quotes\", for " +
            std::to_string(i) + "\r\n";
    // Limits on one line for even specs, on two for odd ones.
    text += i % 2 == 0 ? "10, 1\r\n" : "16.001\r\n0\r\n";
  }
  return text;
}

TEST(EditorHelp, ReadsEverySpecOfTheEditor) {
  testing::TempFolder folder;
  folder.Write("HELP/help1.txt", Records(14));
  EditorHelp help = ReadEditorHelp(Block(), false, folder.path());
  EXPECT_EQ(help.specs.size(), 13u) << "only the editor's own specs";
  EXPECT_TRUE(help.missingNote.empty());
  EXPECT_EQ(help.For(4)->caption, "Spec 4, in");
  EXPECT_EQ(help.For(4)->help, "Help, with \"quotes\", for 4");
  auto even = help.LimitsOf(4);
  ASSERT_TRUE(even);
  EXPECT_EQ(even->max, 10);
  EXPECT_EQ(even->min, 1);
  EXPECT_FALSE(even->wholeNumbers);
  auto odd = help.LimitsOf(5);
  EXPECT_TRUE(odd->wholeNumbers);
  EXPECT_EQ(odd->min, 0);
}

TEST(EditorHelp, MillimetresReadTheMetricFileWhereThereIsOne) {
  testing::TempFolder folder;
  folder.Write("HELP/help1.txt", Records(13));
  folder.Write("HELP/help1-m.txt", "Bore, mm\r\nIn millimetres.\r\n200, 40\r\n" + Records(12));
  EXPECT_EQ(ReadEditorHelp(Block(), true, folder.path()).For(0)->caption, "Bore, mm");
  EXPECT_EQ(ReadEditorHelp(Block(), false, folder.path()).For(0)->caption, "Spec 0, in");
  EXPECT_EQ(ReadEditorHelp(*FindSpecEditor("frmRoots"), true, folder.path()).fileName,
            "help\\help9.txt");
}

TEST(EditorHelp, AShortFileLeavesTheRestWithoutLimitsAndSaysSo) {
  testing::TempFolder folder;
  folder.Write("HELP/help1.txt", Records(9) + "Spec 9\r\nNo limits follow\r\n");
  EditorHelp help = ReadEditorHelp(Block(), false, folder.path());
  EXPECT_EQ(help.specs.size(), 9u);
  EXPECT_TRUE(help.LimitsOf(8));
  EXPECT_FALSE(help.LimitsOf(9));
  EXPECT_FALSE(help.For(12));
  EXPECT_EQ(help.missingNote,
            "The help file help\\help1.txt holds 9 of the 13 specs of this menu: the others "
            "show their own captions, no help and no limits.  You may need to reinstall this "
            "program.");
}

TEST(EditorHelp, AMissingFileNamesItself) {
  testing::TempFolder folder;
  EditorHelp help = ReadEditorHelp(Block(), false, folder.path());
  EXPECT_TRUE(help.specs.empty());
  EXPECT_FALSE(help.LimitsOf(0));
  EXPECT_NE(help.missingNote.find("help\\help1.txt could not be read"), std::string::npos);
}

}  // namespace
}  // namespace vm
