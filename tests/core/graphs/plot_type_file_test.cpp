// The plot type files: the 24 lines as written and read back.
#include "graphs/plot_type_file.h"

#include "graph_files_fixture.h"

namespace vm {
namespace {

using testing::FailingSink;
using testing::GraphFilesTest;

// The two flags differ, so a mix-up of their lines would show. The lists hold four pairs of type
// and multiplier, then the X axis.
PlotTypeFormat BreathingFormat() {
  PlotTypeFormat f;
  f.chosenPatternNumber = 2;
  f.useSavedPatternFlag = 0;
  f.patternName = "Breathing";
  f.lists = {5, 0, 6, 0, 4, 5, 3, 5, 0};
  f.guessMultipliers = false;
  f.useClosestRpm = true;
  f.spareValue = 7;
  return f;
}

using PlotTypeFileTest = GraphFilesTest;

TEST_F(PlotTypeFileTest, WithoutSavedPatternRepeatsTheListsInLines4To12) {
  SavedPatternStore store;
  // With the saved-pattern flag at 0 the store must be ignored, so none of these nines may reach
  // the file.
  store.types = {9, 9, 9, 9, 0};
  ASSERT_TRUE(SavePlotConfig(GraphKind::Rpm, BreathingFormat(), store, home.path()));
  EXPECT_EQ(PlotData("RPMPLOTS.CFG"),
            " 2 \r\n 0 \r\nBreathing\r\n"
            " 5 \r\n 0 \r\n 6 \r\n 0 \r\n 4 \r\n 5 \r\n 3 \r\n 5 \r\n 0 \r\n"
            " 5 \r\n 0 \r\n 6 \r\n 0 \r\n 4 \r\n 5 \r\n 3 \r\n 5 \r\n 0 \r\n"
            "0\r\n1\r\n 7 \r\n");
}

TEST_F(PlotTypeFileTest, WithSavedPatternTakesLines4To12FromTheStore) {
  PlotTypeFormat f = BreathingFormat();
  f.useSavedPatternFlag = 1;
  SavedPatternStore store;
  store.types = {5, 1, -1, -1, 0};
  store.multipliers = {7, 0, 3, 0, 0};
  store.xAxis = 2;
  ASSERT_TRUE(SavePlotConfig(GraphKind::Cycle, f, store, home.path()));
  EXPECT_EQ(PlotData("CYCPLOTS.CFG"),
            " 2 \r\n 1 \r\nBreathing\r\n"
            " 5 \r\n 7 \r\n 1 \r\n 0 \r\n-1 \r\n 3 \r\n-1 \r\n 0 \r\n 2 \r\n"
            " 5 \r\n 0 \r\n 6 \r\n 0 \r\n 4 \r\n 5 \r\n 3 \r\n 5 \r\n 0 \r\n"
            "0\r\n1\r\n 7 \r\n");
}

TEST_F(PlotTypeFileTest, ReadsBackWhatWasWritten) {
  PlotTypeFormat written = BreathingFormat();
  ASSERT_TRUE(SavePlotConfig(GraphKind::Rpm, written, SavedPatternStore{}, home.path()));
  PlotTypeFormat read;
  ASSERT_TRUE(ReadPlotTypeFile(GraphKind::Rpm, read, home.path()));
  EXPECT_EQ(read.chosenPatternNumber, 2);
  EXPECT_EQ(read.useSavedPatternFlag, 0);
  EXPECT_EQ(read.patternName, "Breathing");
  EXPECT_EQ(read.graphCodes, written.lists);
  EXPECT_EQ(read.lists, written.lists);
  EXPECT_FALSE(read.guessMultipliers);
  EXPECT_TRUE(read.useClosestRpm);
  EXPECT_EQ(read.spareValue, 7);
}

TEST_F(PlotTypeFileTest, ShortFileKeepsTheItemsItLacksAndNoFileReadsNothing) {
  PlotTypeFormat read;
  // Set beforehand to show that reading changes only the items the file has.
  read.lists[8] = 2;
  read.spareValue = 5;
  EXPECT_FALSE(ReadPlotTypeFile(GraphKind::Cycle, read, home.path()));
  EXPECT_EQ(read.spareValue, 5);
  // Four lines end with the first graph code. The read still succeeds, and the X axis in lists and
  // the spare value, whose lines are absent, keep their 2 and 5.
  WritePlotData("CYCPLOTS.CFG", " 1 \r\n 0 \r\nP-V\r\n 1 \r\n");
  ASSERT_TRUE(ReadPlotTypeFile(GraphKind::Cycle, read, home.path()));
  EXPECT_EQ(read.chosenPatternNumber, 1);
  EXPECT_EQ(read.graphCodes[0], 1);
  EXPECT_EQ(read.lists[8], 2);
  EXPECT_EQ(read.spareValue, 5);
}

TEST_F(PlotTypeFileTest, FailedWriteNamesTheFileAndKeepsTheOldOne) {
  const std::string old = " 1 \r\n 0 \r\nold\r\n";
  WritePlotData("RPMPLOTS.CFG", old);
  FailingSink sink;
  // The failing sink stands in for the disk: the save returns false, the message names the file
  // and the old three lines remain.
  EXPECT_FALSE(
      SavePlotConfig(GraphKind::Rpm, BreathingFormat(), SavedPatternStore{}, home.path(), &sink));
  ExpectFailureNaming("RPMPLOTS.CFG");
  EXPECT_EQ(PlotData("RPMPLOTS.CFG"), old);
}

TEST_F(PlotTypeFileTest, ReadOnlyPlotDataKeepsTheOldFile) {
  const std::string old = " 1 \r\n 0 \r\nold\r\n";
  WritePlotData("RPMPLOTS.CFG", old);
  // Unlike the test with the sink, this one goes through the real write, which needs permissions
  // that hold for the user running it.
  if (!MakePlotDataReadOnly()) GTEST_SKIP() << "permissions do not bite for this user";
  EXPECT_FALSE(SavePlotConfig(GraphKind::Rpm, BreathingFormat(), SavedPatternStore{}, home.path()));
  ExpectFailureNaming("RPMPLOTS.CFG");
  EXPECT_EQ(PlotData("RPMPLOTS.CFG"), old);
}

}  // namespace
}  // namespace vm
