// The graph cursor: readout texts by multiplier and label format, exact
// and interpolated values, "@" past a shorter test's end, the point-by-
// point step (normal and fast, never onto hidden or out-of-view points)
// and the legend band.
#include "graphs/cursor_readout.h"

#include <gtest/gtest.h>

namespace vm {
namespace {

// RPM tests of one type: test t has `counts[t]` real points at 1000,
// 1500, ... with value = rpm / 10 + 100 t; the rest are filler points.
struct Fixture {
  explicit Fixture(std::vector<int> counts) {
    state.TypesPerTest = 1;
    state.GraphTestCount = static_cast<int>(counts.size());
    plot.pointsPerSet = kRpmPointsPerSet;
    for (size_t t = 0; t < counts.size(); ++t) {
      GraphSet set;
      for (int k = 0; k < kRpmPointsPerSet; ++k) {
        const int real = std::min(k, counts[t] - 1);
        const float rpm = 1000.0f + 500.0f * real;
        set.points.push_back({rpm / 10 + 100.0f * t, rpm, k >= counts[t]});
      }
      plot.sets.push_back(set);
      state.LineTypeNames[t] = "Torque";
    }
    state.window.DataXMin = 1000;
    state.window.DataXMax = 1000 + 500 * (kRpmPointsPerSet - 1);
  }
  std::string Read(double x, int start = 1) {
    cursor.x = x;
    ReadCursorValues(plot, state, "#####.0", cursor, start);
    return cursor.valueTexts[1];
  }
  GraphPlot plot;
  GraphState state;
  GraphCursor cursor;
};

struct ReadoutCase {
  double plotted;
  const char* name;
  const char* yFormat;
  const char* text;
};

class Readout : public testing::TestWithParam<ReadoutCase> {};

TEST_P(Readout, DividesByTheMultiplierAndFormatsForIt) {
  const ReadoutCase& c = GetParam();
  EXPECT_EQ(CursorReadoutText(c.plotted, c.name, c.yFormat), c.text);
}

INSTANTIATE_TEST_SUITE_P(Table, Readout,
                         testing::Values(ReadoutCase{523.4, "Torque x 10", ".000", "52.34000   "},
                                         ReadoutCase{523.4, "Torque x .01", "####0", "52340.0   "},
                                         ReadoutCase{523.4, "Torque", "####0", "523   "},
                                         ReadoutCase{523.4, "Torque x 0", "#####.0", "523.4   "},
                                         ReadoutCase{250, "Flow x 1000", "####0", ".250   "},
                                         ReadoutCase{2.5, "Flow x .0001 extra", "####0",
                                                     "25000   "},
                                         ReadoutCase{2.5, "Flow x .0001", ".00000", "25000.0   "}));

TEST(CursorReadout, OnAPointShowsItsValueAndMakesItTheLinesPoint) {
  Fixture f({20});
  EXPECT_EQ(f.Read(2000), "200.0   ");
  EXPECT_EQ(f.cursor.pointIndex[1], 3);
  // Searching down from a later point finds the same point.
  EXPECT_EQ(f.Read(2000, 10), "200.0   ");
  EXPECT_EQ(f.cursor.pointIndex[1], 3);
}

TEST(CursorReadout, HalfwayIsTheMeanAndThePointOnTheSearchSide) {
  Fixture f({20});
  EXPECT_EQ(f.Read(2250, 3), "225.0   ");  // walks up from 3: the tie takes 3
  EXPECT_EQ(f.cursor.pointIndex[1], 3);
  EXPECT_EQ(f.Read(2250, 10), "225.0   ");  // walks down: the tie takes 4
  EXPECT_EQ(f.cursor.pointIndex[1], 4);
}

TEST(CursorReadout, PastAShorterTestsEndReadsAt) {
  Fixture f({20, 12});
  f.Read(8000, 15);
  EXPECT_EQ(f.cursor.valueTexts[1], "800.0   ");
  EXPECT_EQ(f.cursor.valueTexts[2], "@");
  f.Read(3000, 1);
  EXPECT_EQ(f.cursor.valueTexts[2], "400.0   ");
}

TEST(CursorStep, NormalStepsGoPointByPointAndBeepAtTheEnd) {
  Fixture f({20});
  f.Read(1000);
  for (int i = 1; i <= 5; ++i) {
    const auto k =
        StepCursor(f.plot, f.state, 1000, 10500, CursorDirection::Right, false, f.cursor);
    ASSERT_TRUE(k);
    EXPECT_EQ(*k, i + 1);
    int start = *k;
    ReadCursorValues(f.plot, f.state, "#####.0", f.cursor, start);
  }
  EXPECT_EQ(f.cursor.x, 3500);
  EXPECT_EQ(f.cursor.valueTexts[1], "350.0   ");

  f.Read(1000);
  EXPECT_FALSE(StepCursor(f.plot, f.state, 1000, 10500, CursorDirection::Left, false, f.cursor));
  EXPECT_EQ(f.cursor.x, 1000);
}

TEST(CursorStep, NeverStepsOntoHiddenOrOutOfViewPoints) {
  Fixture f({20, 20});
  for (GraphPoint& p : f.plot.sets[1].points) p.missing = true;
  f.Read(3000);
  // The view shows 2000..3000 only.
  EXPECT_FALSE(StepCursor(f.plot, f.state, 2000, 3000, CursorDirection::Right, false, f.cursor));
  const auto k = StepCursor(f.plot, f.state, 2000, 3000, CursorDirection::Left, false, f.cursor);
  ASSERT_TRUE(k);
  EXPECT_EQ(f.cursor.x, 2500);
}

TEST(CursorStep, FastStepJumpsAFifthAndReturnsWhenNothingLiesBeyond) {
  Fixture f({20});
  f.Read(5000);
  f.cursor.pointIndex[1] = 9;
  // A fifth of 1000..10500 is 1900: 5000 -> 3100, the nearest point left is 3000.
  ASSERT_TRUE(StepCursor(f.plot, f.state, 1000, 10500, CursorDirection::Left, true, f.cursor));
  EXPECT_EQ(f.cursor.x, 3000);

  f.Read(1500);
  f.cursor.pointIndex[1] = 2;
  EXPECT_FALSE(StepCursor(f.plot, f.state, 1000, 10500, CursorDirection::Left, true, f.cursor));
  EXPECT_EQ(f.cursor.x, 1500);
}

TEST(CursorPointHit, PlacesTheCursorOnTheClickedPoint) {
  Fixture f({20, 12});
  ASSERT_TRUE(PlaceCursorOnPoint(f.plot, f.state, "#####.0", 2, 4, f.cursor));
  EXPECT_EQ(f.cursor.x, 2500);
  EXPECT_EQ(f.cursor.valueTexts[1], "250.0   ");
  EXPECT_EQ(f.cursor.valueTexts[2], "350.0   ");
  EXPECT_FALSE(PlaceCursorOnPoint(f.plot, f.state, "#####.0", 3, 1, f.cursor));
}

TEST(CursorPointHit, APressHitsTheNearestRealPointWithinReach) {
  Fixture f({20, 12});
  PlotLayout layout;
  layout.xMin = 1000;
  layout.xMax = 10500;
  layout.valueMin = 0;
  layout.valueMax = 1200;
  const auto press = [&](double rpm, double value, double reach = 10) {
    return PointAtPress(f.plot, f.state, layout, layout.ViewX(rpm) + 3, layout.ViewY(value) - 3,
                        reach, reach);
  };
  auto hit = press(2500, 350);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->set, 2);
  EXPECT_EQ(hit->point, 4);
  // With a reach wide enough for both lines, the nearer one.
  hit = press(2500, 290, 100);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->set, 1);
  // Between the lines, on a filler point, on a hidden point: no hit.
  EXPECT_FALSE(press(2500, 300));
  EXPECT_FALSE(press(8000, 900));
  f.plot.sets[1].points[3].missing = true;
  EXPECT_FALSE(press(2500, 350));
  // A point beyond the limits shown is not on the plot.
  layout.xMax = 2000;
  EXPECT_FALSE(press(2500, 250));
}

TEST(CursorSwitch, FindsTheFirstRealPointInsideTheView) {
  Fixture f({20, 20});
  for (int k = 0; k < 5; ++k) f.plot.sets[0].points[k].missing = true;
  auto first = FirstVisiblePoint(f.plot, f.state, 1000, 10500, 0, 1000);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->set, 1);
  EXPECT_EQ(first->point, 6);
  // Only the second test's values reach above 400 at 3500 rpm and up.
  first = FirstVisiblePoint(f.plot, f.state, 3000, 4000, 400, 1000);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->set, 2);
  EXPECT_EQ(first->point, 6);
  EXPECT_FALSE(FirstVisiblePoint(f.plot, f.state, 20000, 30000, 0, 1000));
}

TEST(LegendBand, ChoosesTheCursorControlByX) {
  EXPECT_EQ(LegendBandActionAt(50, 960, true), LegendBandAction::StepLeft);
  EXPECT_EQ(LegendBandActionAt(99, 960, true), LegendBandAction::StepRight);
  EXPECT_EQ(LegendBandActionAt(100, 960, true), LegendBandAction::CursorOff);
  EXPECT_EQ(LegendBandActionAt(150, 960, true), LegendBandAction::Nothing);
  EXPECT_EQ(LegendBandActionAt(50, 950, true), LegendBandAction::NotBand);
  EXPECT_EQ(LegendBandActionAt(50, 960, false), LegendBandAction::NotBand);
}

}  // namespace
}  // namespace vm
