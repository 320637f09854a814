// Shift and zoom: the toolbar's requests, applied once; the zoom box in
// either direction; the fine grid's minor divisions; the resize layout.
#include "graphs/shift_zoom.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "settings/config_data.h"

namespace vm {
namespace {

// Checks how a toolbar click becomes new axis limits. RequestShiftZoom only records a signed step
// and an axis in GraphState; ApplyShiftZoomRequest then turns that step into fixed limits in
// ZoomWindow, ordered x max, x min, value max, value min, and clears it. The limits are worked out
// from the plan on screen, which Shown builds: the x axis starts at 1000 in divisions of 500, so
// Shown(8) ends at 5000. The zoom box, the fine grid and the resize layout are checked on their
// own.
AxisPlan Shown(int xDivisions) {
  AxisPlan plan;
  plan.x = {1000 + 500.0 * xDivisions, 1000, 500, "####0", {}};
  plan.value = {200, 0, 50, "####0", {}};
  return plan;
}

TEST(ShiftZoom, ShiftHeldMovesTheXLimitsFourDivisions) {
  GraphState state;
  ASSERT_TRUE(RequestShiftZoom(state, 6, true));
  EXPECT_EQ(state.ScaleShiftStep, 4);
  ApplyShiftZoomRequest(state, Shown(8));
  EXPECT_EQ(state.ZoomWindow, (std::array<double, 4>{7000, 3000, 200, 0}));
  EXPECT_EQ(state.GraphViewMode, 0);
  EXPECT_EQ(state.ScaleShiftStep, 0);
  EXPECT_EQ(state.ScaleZoomStep, 0);
}

TEST(ShiftZoom, ShiftHeldZoomInHalvesTheStepBelowAFifth) {
  GraphState state;
  RequestShiftZoom(state, 11, true);
  // Four divisions are 2000, so both limits would meet at 3000; half of that moves 5000 to 4000
  // and 1000 to 2000.
  ApplyShiftZoomRequest(state, Shown(8));
  // 1000..5000 by 500: a full step would leave nothing; half steps leave 4 divisions.
  EXPECT_EQ(state.ZoomWindow[0], 4000);
  EXPECT_EQ(state.ZoomWindow[1], 2000);

  // The state still holds the first zoom's window, yet the result follows from the plan passed in:
  // 6000 - 2000 and 1000 + 2000.
  RequestShiftZoom(state, 11, true);
  ApplyShiftZoomRequest(state, Shown(10));
  // 1000..6000: the full step leaves 2 divisions, exactly a fifth.
  EXPECT_EQ(state.ZoomWindow[0], 4000);
  EXPECT_EQ(state.ZoomWindow[1], 3000);
}

TEST(ShiftZoom, ButtonsNameTheirAxisAndDirection) {
  struct Case {
    int button, shift, zoom, vertical;
  };
  for (const Case c :
       {Case{6, 1, 0, 0}, Case{7, -1, 0, 0}, Case{8, -1, 0, 1}, Case{9, 1, 0, 1}, Case{10, 0, 1, 0},
        Case{11, 0, -1, 0}, Case{12, 0, 1, 1}, Case{13, 0, -1, 1}}) {
    GraphState state;
    ASSERT_TRUE(RequestShiftZoom(state, c.button, false));
    EXPECT_EQ(state.ScaleShiftStep, c.shift) << c.button;
    EXPECT_EQ(state.ScaleZoomStep, c.zoom) << c.button;
    EXPECT_EQ(state.ScaleStepVertical, c.vertical) << c.button;
  }
  GraphState state;
  EXPECT_FALSE(RequestShiftZoom(state, 14, false));
  EXPECT_EQ(state.GraphViewMode, 1);
}

TEST(ShiftZoom, AppliedOnceSoALaterPlanKeepsTheLimits) {
  GraphState state;
  state.window.DataXMin = 1000;
  state.window.DataXMax = 6000;
  state.window.DataYMin = 0;
  state.window.DataYMax = 200;
  state.GraphLineCount = 1;
  ConfigData config;
  AxisPlan shown, plan;
  std::string error;
  ASSERT_TRUE(MakeAxisPlan(state, config, shown, shown, error));
  // Applying clears the step but keeps the window, so two further plans in a row must agree; a
  // step left pending would move the axis again.
  RequestShiftZoom(state, 6, false);
  ApplyShiftZoomRequest(state, shown);
  ASSERT_TRUE(MakeAxisPlan(state, config, shown, plan, error));
  AxisPlan again;
  ASSERT_TRUE(MakeAxisPlan(state, config, plan, again, error));
  EXPECT_EQ(again.x.min, plan.x.min);
  EXPECT_EQ(again.x.max, plan.x.max);
  EXPECT_EQ(plan.x.min, shown.x.min + shown.x.step);
}

TEST(ShiftZoom, AreaGraphsKeepTheAxes) {
  GraphState state;
  AxisPlan shown = Shown(8);
  shown.type = GraphType::Bar;
  // The request is still consumed into a window, but a bar graph's limits go in unmoved.
  RequestShiftZoom(state, 6, true);
  ApplyShiftZoomRequest(state, shown);
  EXPECT_EQ(state.ZoomWindow, (std::array<double, 4>{5000, 1000, 200, 0}));
}

TEST(ZoomBox, EitherDirectionGivesTheSameWindow) {
  GraphState a, b;
  // A step still pending when the box is drawn must be dropped, or it would later change the
  // limits the box chose.
  a.ScaleZoomStep = 4;
  ZoomToBox(a, 2000, 150, 4000, 50);
  ZoomToBox(b, 4000, 50, 2000, 150);
  EXPECT_EQ(a.ZoomWindow, b.ZoomWindow);
  EXPECT_EQ(a.ZoomWindow, (std::array<double, 4>{4000, 2000, 150, 50}));
  EXPECT_EQ(a.GraphViewMode, 0);
  EXPECT_EQ(a.ScaleZoomStep, 0);
}

TEST(FineGrid, MinorDivisionsAndNoneForABadStep) {
  // With 10 as second argument the count matches the step's leading digit, 500 giving 5 and 0.3
  // giving 3. The second argument matters too: 20 gives 2 with 10 but 4 with 4.
  EXPECT_EQ(FineGridMinorDivisions(500, 10), 5);
  EXPECT_EQ(FineGridMinorDivisions(0.3, 10), 3);
  EXPECT_EQ(FineGridMinorDivisions(20, 10), 2);
  EXPECT_EQ(FineGridMinorDivisions(20, 4), 4);
  EXPECT_EQ(FineGridMinorDivisions(0, 10), 0);
  EXPECT_EQ(FineGridMinorDivisions(-5, 10), 0);
  EXPECT_EQ(FineGridMinorDivisions(std::numeric_limits<double>::infinity(), 10), 0);
  EXPECT_EQ(FineGridMinorDivisions(std::nan(""), 10), 0);
}

TEST(GraphResize, LargeWindowsSpreadTheParts) {
  EXPECT_FALSE(ResizedGraphWindowParts(9000, 7000));
  const auto parts = ResizedGraphWindowParts(12000, 9000);
  ASSERT_TRUE(parts);
  EXPECT_EQ(parts->plotWidth, 9960);
  EXPECT_EQ(parts->plotHeight, 8180);
  EXPECT_EQ(parts->legendLeft, 9600);
  EXPECT_EQ(parts->legendHeight, 8340);
  EXPECT_EQ(parts->toolbarWidth, 11900);
}

}  // namespace
}  // namespace vm
