// The Last switch's look at the library's "Last" test: there or not, and
// on cycle graphs the RPM of a test of one RPM point.
#include <gtest/gtest.h>

#include "graphs/graph_menus.h"
#include "saved_tests_fixture.h"

namespace vm {
namespace {

struct LastCase {
  int points;  // 0: no "Last" test saved
  int cycle;   // CycleGraphFlag
  bool exists;
  std::optional<double> onlyRpm;
};

class LastTestLookup : public testing::SavedTestsTest,
                       public ::testing::WithParamInterface<LastCase> {};

TEST_P(LastTestLookup, FindsTheFileAndTheOneRpmOfCycleGraphs) {
  const LastCase& c = GetParam();
  if (c.points > 0) SaveTest("SAVEDDTA/LAST", c.points, 4500, 500);
  GraphState state;
  state.CycleGraphFlag = c.cycle;
  GraphMenuContext context;
  context.lastTestOnlyRpm = 1234;  // left from an earlier look
  FindLastTest(state, programFolder, context);
  EXPECT_EQ(context.lastTestFileExists, c.exists);
  EXPECT_EQ(context.lastTestOnlyRpm, c.onlyRpm);
  EXPECT_TRUE(prompter.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(Table, LastTestLookup,
                         ::testing::Values(LastCase{0, 1, false, std::nullopt},
                                           LastCase{1, 1, true, 4500.0},
                                           LastCase{9, 1, true, std::nullopt},
                                           LastCase{1, 0, true, std::nullopt}));

using LastTestFile = testing::SavedTestsTest;

TEST_F(LastTestFile, ThatIsNoTestGivesNoRpm) {
  home.Write("SAVEDDTA/LAST.DAT", "not a test\r\n");
  GraphState state;
  state.CycleGraphFlag = 1;
  GraphMenuContext context;
  FindLastTest(state, programFolder, context);
  EXPECT_TRUE(context.lastTestFileExists);
  EXPECT_FALSE(context.lastTestOnlyRpm);
}

}  // namespace
}  // namespace vm
