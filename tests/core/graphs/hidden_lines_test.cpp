// Hidden lines: a right click toggles one line, the marks survive showing
// all lines, and a short test's filler points are never unflagged.
#include "graphs/hidden_lines.h"

#include <gtest/gtest.h>

namespace vm {
namespace {

// Five RPM lines; line 5 has 12 real points.
struct Fixture {
  Fixture() {
    plot.pointsPerSet = kRpmPointsPerSet;
    for (int n = 1; n <= 5; ++n) {
      GraphSet set;
      for (int k = 1; k <= kRpmPointsPerSet; ++k) {
        set.points.push_back({static_cast<float>(k), 1000.0f * k, n == 5 && k > 12});
      }
      plot.sets.push_back(set);
    }
    state.GraphLineCount = 5;
    state.window.LinePointCounts.fill(-1);
  }
  bool Hidden(int line) const { return plot.sets[line - 1].points[0].missing; }
  GraphPlot plot;
  GraphState state;
};

TEST(HiddenLines, RightClickTwiceHidesThenShows) {
  Fixture f;
  ToggleHiddenLine(f.plot, f.state, 3);
  EXPECT_TRUE(f.Hidden(3));
  EXPECT_EQ(f.state.window.HiddenLines[2], 1);
  ToggleHiddenLine(f.plot, f.state, 3);
  EXPECT_FALSE(f.Hidden(3));
  EXPECT_EQ(f.state.window.HiddenLines[2], 0);
  EXPECT_EQ(f.state.HideLinesMode, 1);
}

TEST(HiddenLines, ShowAllThenHideSomeHidesTheSameLines) {
  Fixture f;
  ToggleHiddenLine(f.plot, f.state, 2);
  ToggleHiddenLine(f.plot, f.state, 4);
  EXPECT_TRUE(SetHiddenLines(f.plot, f.state, 0));
  EXPECT_EQ(f.state.HideLinesMode, 0);
  EXPECT_FALSE(f.Hidden(2) || f.Hidden(4));
  EXPECT_TRUE(SetHiddenLines(f.plot, f.state, 1));
  for (int n = 1; n <= 5; ++n) EXPECT_EQ(f.Hidden(n), n == 2 || n == 4) << n;
  // A right click once the marks are lifted starts a new selection.
  SetHiddenLines(f.plot, f.state, 0);
  ToggleHiddenLine(f.plot, f.state, 1);
  EXPECT_EQ(f.state.window.HiddenLines[1], 0);
  EXPECT_EQ(f.state.window.HiddenLines[0], 1);
}

TEST(HiddenLines, NoMarkAnswersFalse) {
  Fixture f;
  EXPECT_FALSE(SetHiddenLines(f.plot, f.state, 1));
}

TEST(HiddenLines, AShortLineNeverUnflagsItsFillerPoints) {
  Fixture f;
  ToggleHiddenLine(f.plot, f.state, 5);
  ToggleHiddenLine(f.plot, f.state, 5);
  EXPECT_EQ(f.state.window.LinePointCounts[4], 12);
  for (int k = 1; k <= kRpmPointsPerSet; ++k)
    EXPECT_EQ(f.plot.sets[4].points[k - 1].missing, k > 12) << k;
}

TEST(HiddenLines, LegendRowWithinHalfARowStep) {
  std::array<int, kSetTableSize + 1> rowY{};
  rowY[1] = 800;
  rowY[2] = 770;
  rowY[3] = 740;
  EXPECT_EQ(LegendRowAt(rowY, 30, 3, 786), 1);
  EXPECT_EQ(LegendRowAt(rowY, 30, 3, 770), 2);
  EXPECT_EQ(LegendRowAt(rowY, 30, 3, 755), 0);  // halfway between rows
  EXPECT_EQ(LegendRowAt(rowY, 30, 2, 740), 0);  // past the last line
}

}  // namespace
}  // namespace vm
