// The strip graph's range and its one rescale.
#include "seeengine/strip_graph.h"

#include <gtest/gtest.h>

namespace vm {
namespace {

// The lift range of -0.1 to 0.9 stretches only once a peak passes 0.9 * 1.05 = 0.945. A lift of
// 0.94 therefore leaves it alone, while 0.95 on the exhaust side becomes the new top and the
// bottom stays at -0.1.
TEST(StripGraphTest, LiftRescalesOnlyAboveFivePercentOverTheTop) {
  WatchCycle c;
  c.IntakeLift[50] = 0.94f;
  StripGraph g = ScaleStripGraph(c, kGraphValveLift);
  EXPECT_EQ(g.min, -0.1);
  EXPECT_EQ(g.max, 0.9);
  c.ExhaustLift[120] = 0.95f;
  g = ScaleStripGraph(c, kGraphValveLift);
  EXPECT_EQ(g.min, -0.1);
  EXPECT_FLOAT_EQ(g.max, 0.95);
  // Comparing addresses shows that the cycle's own array is returned, not a copy.
  EXPECT_EQ(&StripExhaustSeries(c, g.choice), &c.ExhaustLift);
}

TEST(StripGraphTest, StepZeroIsNotPlottedSoItNeverRescales) {
  WatchCycle c;
  c.IntakeLift[0] = 5;
  EXPECT_EQ(ScaleStripGraph(c, kGraphValveLift).max, 0.9);
}

TEST(StripGraphTest, DetailedChoicesNeverRescale) {
  WatchCycle c;
  c.IntakePortPressure[10] = 400;
  c.ExhaustVelocity[10] = 9000;
  const StripGraph pressures = ScaleStripGraph(c, kGraphPortPressuresDetailed);
  EXPECT_EQ(pressures.min, 10);
  EXPECT_EQ(pressures.max, 30);
  const StripGraph velocities = ScaleStripGraph(c, kGraphRunnerVelocitiesDetailed);
  EXPECT_EQ(velocities.min, -200);
  EXPECT_EQ(velocities.max, 500);
  // The same peaks do move the top of the plain choices, up to the peak itself, while the velocity
  // bottom stays at -500.
  EXPECT_EQ(ScaleStripGraph(c, kGraphPortPressures).max, 400);
  EXPECT_EQ(ScaleStripGraph(c, kGraphRunnerVelocities).max, 9000);
  EXPECT_EQ(ScaleStripGraph(c, kGraphRunnerVelocities).min, -500);
  EXPECT_EQ(&StripIntakeSeries(c, kGraphRunnerVelocities), &c.IntakeVelocity);
}

}  // namespace
}  // namespace vm
