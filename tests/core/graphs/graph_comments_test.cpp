// The printed graph comments: data set 1's engine comment follows the
// current engine while its results are graphed, its edits reach the engine
// and the main window's comment box, titles shown standard or own, and
// every test of a large graph offered.
#include "graphs/graph_comments.h"

#include <gtest/gtest.h>

#include "support/shown_results_fixture.h"

namespace vm {
namespace {

class GraphCommentsTest : public testing::ShownResultsTest {
 protected:
  GraphCommentsTest() {
    engine.ComponentComments[0] = "Stock 350";
    fileHooks.ShowEngineComment = [this](const std::string& text) { shown = text; };
    state.GraphTestCount = 2;
    state.SetNames = {"Current", "BASELINE"};
  }
  GraphState state;
  std::string shown = "(nothing)";
};

TEST_F(GraphCommentsTest, SetOnesEngineCommentIsTheEnginesWhileItsResultsAreGraphed) {
  shell.ResultsState = 1;
  LoadGraphComments(Context(), state);
  EXPECT_EQ(EngineComment(state, 0), "Stock 350");
  EditEngineComment(Context(), state, 0, "Ported heads");
  EXPECT_EQ(engine.ComponentComments[0], "Ported heads");
  EXPECT_EQ(shown, "Ported heads");
  // Another set changes only the graph's copy.
  EditEngineComment(Context(), state, 1, "Other engine");
  EXPECT_EQ(engine.ComponentComments[0], "Ported heads");
  EXPECT_EQ(shown, "Ported heads");
}

TEST_F(GraphCommentsTest, ASavedTestShownBlanksSetOnesEngineCommentAndKeepsTheEngine) {
  shell.ResultsState = 3;
  state.SetEngineComments[0] = "left over";
  LoadGraphComments(Context(), state);
  EXPECT_EQ(EngineComment(state, 0), "");
  EditEngineComment(Context(), state, 0, "Saved test's engine");
  EXPECT_EQ(engine.ComponentComments[0], "Stock 350");
  EXPECT_EQ(shown, "(nothing)");
}

TEST_F(GraphCommentsTest, TitlesAreStandardInLowerCaseUnlessTheUsersOwnIsThere) {
  // The program's words and a saved test's name alike, as the legend shows them.
  EXPECT_EQ(DataSetTitle(state, 0), "current");
  EXPECT_EQ(DataSetTitle(state, 1), "baseline");
  state.UseNewTitlesFlag = 1;
  EXPECT_EQ(DataSetTitle(state, 1), "baseline");
  EditDataSetTitle(state, 1, "My Baseline");
  EXPECT_EQ(DataSetTitle(state, 1), "My Baseline");
  state.UseNewTitlesFlag = 0;
  EXPECT_EQ(DataSetTitle(state, 1), "baseline");
}

TEST_F(GraphCommentsTest, EveryTestOfALargeGraphIsOfferedAndNoneBeyond) {
  state.GraphTestCount = 25;
  EXPECT_EQ(OfferedDataSets(state), 25);
  EditTestComment(state, 24, "Twenty-fifth");
  EXPECT_EQ(TestComment(state, 24), "Twenty-fifth");
  EditTestComment(state, 25, "beyond");
  EXPECT_EQ(state.SetDescriptions[25], "");
  EXPECT_EQ(DataSetsCaption(1), " 1 Graph Data Sets  ");
}

}  // namespace
}  // namespace vm
