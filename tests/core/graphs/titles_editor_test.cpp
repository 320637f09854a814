// The titles and legend editor's list and edits: the items of single,
// mixed and chain graphs, the list's columns, storing and restoring own
// names, and the copy and blank commands.
#include "graphs/titles_editor.h"

#include <gtest/gtest.h>

namespace vm {
namespace {

// Checks how the editor maps one flat item number onto the graph title, the set names and the line
// names, and how own names are stored beside the standard ones. Item 0 is the title; each set then
// takes one item for itself and one for each of its lines. This state has two sets of two lines,
// so items 1 and 4 are the sets and items 2, 3, 5 and 6 are line names 0 to 3. Storing, copying,
// blanking and restoring change the New... fields.
GraphState TwoTestsOfTwoTypes() {
  GraphState s;
  s.GraphTestCount = 2;
  s.TypesPerTest = 2;
  s.GraphLineCount = 4;
  s.YAxisTitle = "Torque & Power";
  s.SetNames[0] = "Current Test";
  s.SetNames[1] = "LAST";
  s.LineTypeNames[0] = "Torque";
  s.LineTypeNames[1] = "Power";
  s.LineTypeNames[2] = "Torque (last)";
  s.LineTypeNames[3] = "Power (last)";
  return s;
}

TEST(TitlesEditor, ItemsAreTheTitleThenEachSetWithItsLines) {
  GraphState single;
  single.GraphTestCount = 1;
  single.TypesPerTest = 1;
  // The count is 1 + sets x (1 + types): 1 + 1 x 2 = 3 here, and 1 + 2 x 3 = 7 for the state
  // below.
  EXPECT_EQ(TitleItemCount(single), 3);

  const GraphState s = TwoTestsOfTwoTypes();
  ASSERT_EQ(TitleItemCount(s), 7);
  struct Case {
    int n;
    const char* tag;
    const char* standard;
  };
  // A number past the end gives the last item, so 99 answers like 6.
  for (const Case& c :
       {Case{0, "Title:", "Torque & Power"}, Case{1, "Grp 1:", "Current Test"},
        Case{2, " Itm 1:", "Torque"}, Case{3, " Itm 2:", "Power"}, Case{4, "Grp 2:", "LAST"},
        Case{6, " Itm 2:", "Power (last)"}, Case{99, " Itm 2:", "Power (last)"}}) {
    const TitleItem item = GetEditItemNames(s, c.n);
    EXPECT_EQ(item.tag, c.tag) << c.n;
    EXPECT_EQ(item.standard, c.standard) << c.n;
  }
}

TEST(TitlesEditor, AChainGraphListsAllThirtySixSteps) {
  GraphState chain;
  chain.GraphTestCount = 36;
  chain.TypesPerTest = 1;
  chain.SetNames[35] = "Step 36";
  ASSERT_EQ(TitleItemCount(chain), 73);
  // The last set's item is 1 + 35 x 2 = 71, and its single line follows as item 72, which is line
  // name 35.
  EXPECT_EQ(GetEditItemNames(chain, 71).standard, "Step 36");
  StoreNewName(chain, 72, "Last line");
  EXPECT_EQ(chain.NewLineTypeNames[35], "Last line");
}

TEST(TitlesEditor, ListLinesLineUpInTwoColumnsAndCutLongStandardNames) {
  TitleItem item{"Grp 1:", "Nineteen characters", "Mine"};
  std::string line = TitleListLine(item);
  EXPECT_EQ(line.substr(0, 9), "Grp 1:   ");
  // The standard name starts at column 9 and the own name at column 30. A name of more than 18
  // characters keeps its first 16 plus three dots; one of exactly 18 stays whole.
  EXPECT_EQ(line.substr(9, 21), "Nineteen charact...  ");
  EXPECT_EQ(line.substr(30, 4), "Mine");
  EXPECT_EQ(line.size(), 51u);
  item.standard = "Exactly eighteen c";
  EXPECT_EQ(TitleListLine(item).substr(9, 18), "Exactly eighteen c");
  EXPECT_EQ(TitleListLine(item).substr(27, 3), "   ");
}

TEST(TitlesEditor, NamesAreStoredByPlaceAndLimitedInLength) {
  GraphState s = TwoTestsOfTwoTypes();
  // The limit depends on the kind of item: 40 characters for the title and 22 for a line name. A
  // negative number stores nothing.
  StoreNewName(s, 0, std::string(50, 'T'));
  StoreNewName(s, 4, "Baseline run");
  StoreNewName(s, 5, std::string(30, 'x'));
  StoreNewName(s, -1, "ignored");
  EXPECT_EQ(s.NewYAxisTitle, std::string(40, 'T'));
  EXPECT_EQ(s.NewSetNames[1], "Baseline run");
  EXPECT_EQ(s.NewLineTypeNames[2], std::string(22, 'x'));
  EXPECT_EQ(TitleListLines(s)[4].substr(30, 12), "Baseline run");
}

TEST(TitlesEditor, ASnapshotBringsBackEveryNameAfterBlankingAll) {
  GraphState s = TwoTestsOfTwoTypes();
  // The copy comes first because it fills every own name and would overwrite "Mine".
  CopyAllStandardNames(s);
  StoreNewName(s, 1, "Mine");
  const std::vector<std::string> snapshot = NewNamesSnapshot(s);
  BlankAllNewNames(s);
  EXPECT_TRUE(s.NewYAxisTitle.empty());
  EXPECT_TRUE(s.NewSetNames[0].empty());
  EXPECT_TRUE(s.NewLineTypeNames[3].empty());
  RestoreNewNames(s, snapshot);
  EXPECT_EQ(s.NewYAxisTitle, "Torque & Power");
  EXPECT_EQ(s.NewSetNames[0], "Mine");
  EXPECT_EQ(s.NewLineTypeNames[3], "Power (last)");
}

TEST(TitlesEditor, CopyAllReachesEveryLineName) {
  // The state is given no tests or types, so the copy must cover the whole array and not just the
  // lines in use.
  GraphState s;
  for (int i = 0; i < kLineTypeNameCount; ++i) s.LineTypeNames[i] = "line " + std::to_string(i);
  CopyAllStandardNames(s);
  EXPECT_EQ(s.NewLineTypeNames[kLineTypeNameCount - 1], "line 37");
}

}  // namespace
}  // namespace vm
