// The axis plan: scales and label formats of full views, the 1 % rule of
// zoomed views, toolbar steps, the title size, line styles and bad input.
#include "graphs/axis_plan.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "graphs/plot_layout.h"
#include "settings/config_data.h"

namespace vm {
namespace {

// A plain struct rather than a test fixture, so plain and parameterized tests can both create one.
// MakeAxisPlan can change `config`, for instance a zero line thickness, so several Plan() calls on
// one object build on each other.
struct Fixture {
  Fixture() {
    state.GraphLineCount = 6;
    // The patterns repeat after five sets: sets 0 to 5 get 0, 1, 2, 3, 4, 0, which the printed
    // line styles are compared with.
    for (int n = 0; n < kSetTableSize; ++n) state.window.LinePatterns[n] = n % 5;
    Data(0, 150, 1000, 6500);
  }
  void Data(double valueMin, double valueMax, double xMin, double xMax) {
    state.window.DataYMin = valueMin;
    state.window.DataYMax = valueMax;
    state.window.DataXMin = xMin;
    state.window.DataXMax = xMax;
  }
  // `shown` is the plan now on screen, which zoom and shift start from; by default it is an empty
  // one. A refusal is reported with its error text, so tests that expect one call MakeAxisPlan
  // themselves.
  AxisPlan Plan(const AxisPlan& shown = {}) {
    AxisPlan plan;
    std::string error;
    EXPECT_TRUE(MakeAxisPlan(state, config, shown, plan, error)) << error;
    return plan;
  }
  GraphState state;
  ConfigData config;
};

struct FullViewCase {
  double min, max;
  const char* format;
  int divisions;  // 0: not checked
};

class FullView : public ::testing::TestWithParam<FullViewCase> {};

TEST_P(FullView, ScalesTheValueAxisWithItsLabelFormat) {
  const FullViewCase& c = GetParam();
  Fixture f;
  f.Data(c.min, c.max, 1000, 6500);
  AxisPlan plan = f.Plan();
  EXPECT_EQ(plan.value.format, c.format);
  if (c.divisions) {
    EXPECT_EQ(plan.value.Divisions(), c.divisions);
  }
  // The axis may reach beyond the data but must not cut it off: 12.7 to 46.2 has to lie within the
  // limits.
  EXPECT_LE(plan.value.min, c.min);
  EXPECT_GE(plan.value.max, c.max);
}

INSTANTIATE_TEST_SUITE_P(Spans, FullView,
                         ::testing::Values(FullViewCase{0, 150, "####0", 6},
                                           FullViewCase{12.7, 46.2, "#####.0", 8},
                                           FullViewCase{0.0012, 0.0123, ".000", 0},
                                           FullViewCase{0.001, 0.005, ".00000", 0}));

TEST(AxisPlan, FullViewOfZeroToOneFiftyGivesZeroToOneFifty) {
  Fixture f;
  AxisPlan plan = f.Plan();
  EXPECT_DOUBLE_EQ(plan.value.min, 0);
  EXPECT_DOUBLE_EQ(plan.value.max, 150);
  EXPECT_GT(plan.x.max, plan.x.min);
}

TEST(AxisPlan, ZoomUnderOnePercentOfTheDataKeepsTheValueAxis) {
  Fixture f;
  f.Data(0, 100, 1000, 6500);
  AxisPlan shown = f.Plan();
  // A full view of 0 to 100 would not give 123, so finding it again proves that the axis was
  // carried over and not scaled anew.
  shown.value.max = 123;  // as the plot shows it now
  f.state.GraphViewMode = 0;
  // The window runs from 50 to 50.5 in value, which is 0.5 of a data span of 100 and so under the
  // one percent. In RPM it covers the full data.
  f.state.ZoomWindow = {6500, 1000, 50.5, 50};
  AxisPlan plan = f.Plan(shown);
  EXPECT_EQ(plan.value.max, 123);
  EXPECT_EQ(plan.value.min, shown.value.min);
}

TEST(AxisPlan, EqualValuesAndOneRpmPointAreStillScaled) {
  Fixture f;
  // Both spans are zero, and mapping a point onto the frame divides by the span of the axis, so
  // each axis has to be given some width. The maximum must therefore lie strictly above 3000.
  f.Data(42, 42, 3000, 3000);
  AxisPlan plan = f.Plan();
  EXPECT_TRUE(plan.value.Scaled());
  EXPECT_TRUE(plan.x.Scaled());
  EXPECT_LE(plan.x.min, 3000);
  EXPECT_GT(plan.x.max, 3000);
  PlotLayout layout = ComputePlotLayout(plan);
  const double px = layout.ViewX(3000);
  EXPECT_GE(px, kPlotFrameLeft);
  EXPECT_LE(px, kPlotFrameRight);
}

TEST(AxisPlan, ShiftMovesTheXAxisByOneDivision) {
  Fixture f;
  AxisPlan shown = f.Plan();
  const double step = shown.x.step;
  f.state.GraphViewMode = 0;
  // One shift step adds one division of the shown axis to its minimum; the value axis keeps its
  // maximum.
  f.state.ScaleShiftStep = 1;
  AxisPlan plan = f.Plan(shown);
  EXPECT_NEAR(plan.x.min, shown.x.min + step, 1e-9);
  EXPECT_EQ(plan.value.max, shown.value.max);
}

TEST(AxisPlan, NarrowingZoomGoesByHalfSteps) {
  Fixture f;
  f.Data(0, 100, 1000, 6500);
  AxisPlan shown = f.Plan();
  // The limits stand as maximum, minimum, step, the reverse of the usual reading order.
  shown.value = {100, 0, 25, "####0", {}};  // four divisions
  f.state.GraphViewMode = 0;
  f.state.ScaleStepVertical = 1;
  // Two steps in would leave nothing (50 .. 50): half steps give 75 .. 25.
  f.state.ScaleZoomStep = -2;
  AxisPlan plan = f.Plan(shown);
  // These are bounds, not exact values, as the new limits may be rounded outward. The half steps
  // leave a span of 50, and 60 gives room for rounding but not for the old 100.
  EXPECT_LE(plan.value.min, 25);
  EXPECT_GE(plan.value.max, 75);
  EXPECT_LT(plan.value.max - plan.value.min, 60);
}

TEST(AxisPlan, TitleSizeFollowsItsLength) {
  Fixture f;
  // The size changes between 40 and 41 characters, so the test takes both sides of that limit.
  f.state.YAxisTitle = std::string(41, 'T');
  EXPECT_EQ(f.Plan().titleSize, 140);
  f.state.YAxisTitle = std::string(40, 'T');
  EXPECT_EQ(f.Plan().titleSize, 170);
  f.state.UseNewTitlesFlag = 1;
  EXPECT_EQ(f.Plan().title, std::string(40, 'T'));  // empty own title falls back
  f.state.NewYAxisTitle = "Mine";
  EXPECT_EQ(f.Plan().title, "Mine");
}

TEST(AxisPlan, LineStylesGiveTypesPatternsAndWidths) {
  Fixture f;
  f.config.GraphStyleMode = 1;
  // A thickness of zero is replaced by 2, and the new value is written back to the settings. For
  // thick lines all six sets then hold that number instead of their own pattern.
  f.config.LineThickness = 0;
  AxisPlan thick = f.Plan();
  EXPECT_EQ(thick.type, GraphType::ThickLines);
  EXPECT_EQ(f.config.LineThickness, 2);
  EXPECT_EQ(thick.setPatterns, std::vector<int>(6, 2));

  // Printing in black and white overrides the thick style: the sets must be told apart by dashes,
  // so their own patterns return. The flag stays set for the area style below, which keeps its
  // type all the same.
  f.state.window.PrintBlackWhiteFlag = 1;
  AxisPlan printed = f.Plan();
  EXPECT_EQ(printed.type, GraphType::Lines);
  EXPECT_TRUE(printed.dashed);
  EXPECT_EQ(printed.setPatterns, (std::vector<int>{0, 1, 2, 3, 4, 0}));

  f.config.GraphStyleMode = 5;
  AxisPlan area = f.Plan();
  EXPECT_EQ(area.type, GraphType::Area3D);
  EXPECT_TRUE(area.filled);
}

TEST(AxisPlan, TextColourAndGridFollowTheSettings) {
  Fixture f;
  f.config.GraphBackColor = 15;
  f.config.GridMode = -1;
  AxisPlan plan = f.Plan();
  EXPECT_EQ(plan.textColor, 0);
  // The text colour chosen for background 15 is stored in the settings as well as in the plan.
  EXPECT_EQ(f.config.GraphTextColor, 0);
  EXPECT_EQ(plan.grid, GridStyle::None);
}

TEST(AxisPlan, ANumberThatIsNotFiniteIsRefusedAndTheAxesStay) {
  Fixture f;
  AxisPlan shown = f.Plan();
  f.state.window.DataYMax = std::numeric_limits<double>::quiet_NaN();
  // The plan starts as a copy of the shown one, so a refused call that had changed the value
  // maximum would be noticed. As NaN equals nothing, the last comparison also fails if the bad
  // number got in.
  AxisPlan plan = shown;
  std::string error;
  EXPECT_FALSE(MakeAxisPlan(f.state, f.config, shown, plan, error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(plan.value.max, shown.value.max);
}

TEST(PlotLayout, MapsTheLimitsOntoTheFrameAndPlacesTheAxesAtZero) {
  AxisPlan plan;
  plan.x = {6000, 1000, 1000, "####0", {}};
  plan.value = {100, -50, 25, "####0", {}};
  PlotLayout layout = ComputePlotLayout(plan);
  EXPECT_DOUBLE_EQ(layout.ViewX(1000), kPlotFrameLeft);
  EXPECT_DOUBLE_EQ(layout.ViewX(6000), kPlotFrameRight);
  EXPECT_DOUBLE_EQ(layout.ViewY(100), kPlotFrameTop);
  // Zero lies within -50 to 100, so the x axis crosses there. The RPM range of 1000 to 6000 has no
  // zero, and the value axis falls back to the left edge of the frame.
  EXPECT_DOUBLE_EQ(layout.xAxisY, layout.ViewY(0));
  EXPECT_DOUBLE_EQ(layout.valueAxisX, kPlotFrameLeft);
  // Divisions are span over step: 5000 / 1000 = 5 and 150 / 25 = 6.
  EXPECT_EQ(layout.xDivisions, 5);
  EXPECT_EQ(layout.valueDivisions, 6);
  EXPECT_NEAR(layout.DataX(layout.ViewX(3210)), 3210, 1e-9);
}

}  // namespace
}  // namespace vm
