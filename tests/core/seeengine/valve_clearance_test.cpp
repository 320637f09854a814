// Clearances, toss and binding of one step, as the value columns show them.
#include "seeengine/valve_clearance.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vm {
namespace {

// One chamber in inches whose parts add up by hand: gasket 0.04, deck 0.025 and depth 0.3 make
// 0.365, to which each valve adds its own distance to the head. The two sides differ in angle and
// distance, so swapping them would show in the results.
struct Chamber {
  WatchCycle cycle;
  WatchGeometry geometry;
  Chamber() {
    geometry.Gasket = 0.04;
    geometry.DeckClearance = 0.025;
    geometry.IntakeValveToHead = 0.1;
    geometry.ExhaustValveToHead = 0.12;
    geometry.IntakeAngleCos = std::cos(23 * kWatchDegree);
    geometry.ExhaustAngleCos = std::cos(20 * kWatchDegree);
    // Step 5 is the one given a depth here, so the tests that rely on 0.3 must ask for step 5.
    cycle.PistonDepth[5] = 0.3f;
  }
};

// One pair of lifts, applied to both valves, with the texts and warnings it must give. Lifts and
// liftUsed are in inches, while the toss and binding texts are in the display unit that the factor
// unit leads to.
struct LiftCase {
  float cam;
  float actual;
  double unit;
  const char* toss;
  bool tossRed;
  const char* binding;
  bool bindingRed;
  float liftUsed;
};

class ValveLiftRowsTest : public ::testing::TestWithParam<LiftCase> {};

TEST_P(ValveLiftRowsTest, ShowsTossAndBindingWithTheirWarnings) {
  const LiftCase& c = GetParam();
  Chamber ch;
  ch.geometry.Unit = c.unit;
  ch.cycle.IntakeLift[5] = c.cam;
  ch.cycle.IntakeActualLift[5] = c.actual;
  ch.cycle.ExhaustLift[5] = c.cam;
  ch.cycle.ExhaustActualLift[5] = c.actual;
  ValveLiftLabels labels;
  // Mode 0 both fills the labels and returns the clearances, so one call serves all the checks
  // below.
  const ValveClearances got = ShowValveClearance(ch.cycle, ch.geometry, 5, 0, labels);

  EXPECT_EQ(labels.intake.toss, c.toss);
  EXPECT_EQ(labels.intake.binding, c.binding);
  EXPECT_EQ(labels.exhaust.toss, c.toss);
  EXPECT_EQ(labels.exhaust.binding, c.binding);
  EXPECT_EQ(labels.intake.tossColour, c.tossRed ? kWarningColour : kIntakeColour);
  EXPECT_EQ(labels.intake.bindingColour, c.bindingRed ? kWarningColour : kIntakeColour);
  EXPECT_EQ(labels.exhaust.tossColour, c.tossRed ? kWarningColour : kExhaustColour);
  EXPECT_EQ(labels.exhaust.bindingColour, c.bindingRed ? kWarningColour : kExhaustColour);
  // The clearance takes off the larger of the two lifts, turned into piston direction by the valve
  // angle's cosine. With both lifts at 0.4 the intake keeps 0.465 - 0.4 * cos 23, about 0.097.
  const double base = 0.04 + 0.025 + 0.3;
  EXPECT_NEAR(got.intake, base + 0.1 - c.liftUsed * std::cos(23 * kWatchDegree), 1e-6);
  EXPECT_NEAR(got.exhaust, base + 0.12 - c.liftUsed * std::cos(20 * kWatchDegree), 1e-6);
}

// Toss is actual minus cam lift and binding is cam minus actual, each shown as .000 when it would
// be negative. The warnings start at different sizes: a toss of .030 is red and .015 is not, while
// a binding of .030 is still normal and .060 is red. In millimetres 0.03 reads 0.03 * 25.4 = .762.
INSTANTIATE_TEST_SUITE_P(
    Lifts, ValveLiftRowsTest,
    ::testing::Values(LiftCase{0.4f, 0.4f, 1, ".000", false, ".000", false, 0.4f},
                      LiftCase{0.4f, 0.43f, 1, ".030", true, ".000", false, 0.43f},
                      LiftCase{0.4f, 0.43f, 25.4, ".762", true, ".000", false, 0.43f},
                      LiftCase{0.4f, 0.415f, 1, ".015", false, ".000", false, 0.415f},
                      LiftCase{0.4f, 0.34f, 1, ".000", false, ".060", true, 0.4f},
                      LiftCase{0.4f, 0.37f, 1, ".000", false, ".030", false, 0.4f}));

TEST(ValveClearanceTest, ShowsBothLiftsInTheDisplayUnit) {
  Chamber ch;
  ch.geometry.Unit = 25.4;
  ch.cycle.IntakeLift[5] = 0.5f;
  ch.cycle.IntakeActualLift[5] = 0.25f;
  ValveLiftLabels labels;
  ShowValveClearance(ch.cycle, ch.geometry, 5, 0, labels);
  EXPECT_EQ(labels.intake.actualLift, "6.350");
  EXPECT_EQ(labels.intake.camLift, "12.700");
  // The exhaust lifts were left at 0, and zero is written without a digit before the point.
  EXPECT_EQ(labels.exhaust.camLift, ".000");
}

TEST(ValveClearanceTest, AClosedValveLeavesGasketDeckDepthAndValveToHead) {
  Chamber ch;
  const ValveClearances got = ValveClearanceAt(ch.cycle, ch.geometry, 5);
  EXPECT_NEAR(got.intake, 0.04 + 0.025 + 0.3 + 0.1, 1e-6);
  EXPECT_NEAR(got.exhaust, 0.04 + 0.025 + 0.3 + 0.12, 1e-6);
}

// Every step has its own depth and lifts, with the actual lift above the cam lift from step 1 on,
// so the 0.1 must come through unchanged whatever the rest of the sum is.
TEST(ValveClearanceTest, AValveStandingOutOfTheHeadLowersEveryStepsClearance) {
  Chamber ch;
  for (int s = 0; s < kWatchSteps; ++s) {
    ch.cycle.PistonDepth[s] = 0.01f * s;
    ch.cycle.IntakeLift[s] = 0.003f * s;
    ch.cycle.IntakeActualLift[s] = 0.0031f * s;
  }
  Chamber out = ch;
  out.geometry.IntakeValveToHead = ch.geometry.IntakeValveToHead - 0.1;
  for (int s = 0; s < kWatchSteps; ++s) {
    EXPECT_NEAR(ValveClearanceAt(out.cycle, out.geometry, s).intake,
                ValveClearanceAt(ch.cycle, ch.geometry, s).intake - 0.1, 1e-9)
        << "step " << s;
  }
}

TEST(ValveClearanceTest, ModeOneChangesNoLabel) {
  Chamber ch;
  ch.cycle.IntakeLift[5] = 0.4f;
  ch.cycle.IntakeActualLift[5] = 0.5f;
  ValveLiftLabels labels;
  // These marks differ from anything the call would write, so a label that was touched cannot pass
  // unnoticed.
  labels.intake.toss = "untouched";
  labels.exhaust.bindingColour = Rgb{1, 2, 3};
  const ValveLiftLabels before = labels;
  const ValveClearances got = ShowValveClearance(ch.cycle, ch.geometry, 5, 1, labels);
  EXPECT_EQ(labels.intake.toss, before.intake.toss);
  EXPECT_EQ(labels.intake.tossColour, before.intake.tossColour);
  EXPECT_EQ(labels.exhaust.bindingColour, before.exhaust.bindingColour);
  EXPECT_EQ(labels.intake.actualLift, "");
  // Mode 1 still computes the clearance, and from the larger lift: 0.5 actual, not 0.4 cam.
  EXPECT_NEAR(got.intake, 0.04 + 0.025 + 0.3 + 0.1 - 0.5 * std::cos(23 * kWatchDegree), 1e-6);
}

TEST(ValveClearanceTest, AStepOutsideTheCycleGivesZerosAndNoLabels) {
  Chamber ch;
  ValveLiftLabels labels;
  // Step 181 must be turned away before the cycle's arrays are read; the result is zeros and the
  // labels stay empty even in mode 0.
  const ValveClearances got = ShowValveClearance(ch.cycle, ch.geometry, 181, 0, labels);
  EXPECT_EQ(got.intake, 0);
  EXPECT_EQ(labels.intake.toss, "");
}

}  // namespace
}  // namespace vm
