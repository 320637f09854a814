#include "editors/schedule_plot.h"

#include <gtest/gtest.h>

namespace vm {
namespace {

TEST(SchedulePlotScale, AxesRunInRoundTicksAroundThePointsAndKeepZero) {
  struct Case {
    std::vector<double> values;
    double low, high, step;
  };
  const Case cases[] = {
      {{0, 8100}, 0, 10000, 2000},
      {{0, 3000, 4500, 7700}, 0, 8000, 2000},
      {{0, 30, 150}, 0, 150, 50},
      {{-10, 38}, -10, 40, 10},
      {{20, 34}, 0, 40, 10},  // zero stays in view
      {{}, 0, 1, 1},
      {{0, 0}, 0, 1, 1},
  };
  for (const Case& c : cases) {
    const PlotAxis axis = PlotAxisFor(c.values);
    EXPECT_DOUBLE_EQ(axis.low, c.low);
    EXPECT_DOUBLE_EQ(axis.high, c.high);
    EXPECT_DOUBLE_EQ(axis.step, c.step);
  }
  // A flat top on a tick gets room above it, so it never hides in the frame.
  PlotScale scale = SchedulePlotScale({{0, 0}, {3000, 30}, {8100, 150}});
  EXPECT_DOUBLE_EQ(scale.x.high, 10000);
  EXPECT_DOUBLE_EQ(scale.y.high, 200);
  scale = SchedulePlotScale({{0, 18}, {1500, 18}, {6000, 36}, {7700, 36}});
  EXPECT_DOUBLE_EQ(scale.y.high, 40);
}

}  // namespace
}  // namespace vm
