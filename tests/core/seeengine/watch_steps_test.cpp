// Stepping through the watched cycle: the buttons' wrap-around, continuous
// play skipping step 0, the jump to a crank angle and the viewing speed.
#include "seeengine/watch_steps.h"

#include <gtest/gtest.h>

namespace vm {
namespace {

struct StepCase {
  int from;
  int button;
  int to;
  int play;
};

class StepButtonsTest : public ::testing::TestWithParam<StepCase> {};

TEST_P(StepButtonsTest, MovesOneStepAndWrapsAtEitherEnd) {
  const StepCase& c = GetParam();
  WatchSteps s;
  s.CurrentStep = c.from;
  s.ContinuousPlay = 1;
  PressWatchStep(s, c.button);
  EXPECT_EQ(s.CurrentStep, c.to);
  EXPECT_EQ(s.GraphCursorStep, c.from);
  EXPECT_EQ(s.ContinuousPlay, c.play);
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, StepButtonsTest,
    ::testing::Values(StepCase{0, kWatchBack, 179, 0}, StepCase{179, kWatchForward, 0, 0},
                      StepCase{50, kWatchForward, 51, 0}, StepCase{50, kWatchBack, 49, 0},
                      StepCase{179, kWatchContinuous, 0, 1}, StepCase{7, kWatchContinuous, 8, 1}));

TEST(WatchPlay, RunsFrom179OnToStep1AndNeverShowsStep0) {
  WatchSteps s;
  s.CurrentStep = 179;
  AdvanceWatchPlay(s);
  EXPECT_EQ(s.CurrentStep, 1);
  EXPECT_EQ(s.GraphCursorStep, 179);
  s.CurrentStep = 0;
  AdvanceWatchPlay(s);
  EXPECT_EQ(s.CurrentStep, 1);
  // "Continuous" at 179 shows 0 first, then play goes on at 1, 2, ...
  s.CurrentStep = 179;
  PressWatchStep(s, kWatchContinuous);
  EXPECT_EQ(s.CurrentStep, 0);
  AdvanceWatchPlay(s);
  AdvanceWatchPlay(s);
  EXPECT_EQ(s.CurrentStep, 2);
}

TEST(WatchJump, AClickLeftOfTheGraphShowsStep1AndFarRightStep179) {
  // Step 1 of the recorded cycle lies at crank angle 4.
  EXPECT_EQ(StepAtCrankAngle(0, 4), 1);
  EXPECT_EQ(StepAtCrankAngle(-50, 4), 1);
  EXPECT_EQ(StepAtCrankAngle(900, 4), 179);
  EXPECT_EQ(StepAtCrankAngle(364, 4), 91);
  // Halves go to the even step: (10 - 4) / 4 + 1 = 2.5.
  EXPECT_EQ(StepAtCrankAngle(10, 4), 2);
  EXPECT_EQ(StepAtCrankAngle(14, 4), 4);

  WatchSteps s;
  s.CurrentStep = 40;
  s.ContinuousPlay = 1;
  JumpToCrankAngle(s, 2000, 4);
  EXPECT_EQ(s.CurrentStep, 179);
  EXPECT_EQ(s.GraphCursorStep, 40);
  EXPECT_EQ(s.ContinuousPlay, 0);
}

TEST(WatchSpeed, StopsAtEitherEndWithItsMessage) {
  int speed = 0;
  EXPECT_EQ(FasterViewingSpeed(speed), "Viewing Speed already as fast as it can go.");
  EXPECT_EQ(speed, 0);
  EXPECT_EQ(SlowerViewingSpeed(speed), "");
  EXPECT_EQ(speed, 1);
  speed = 6;
  EXPECT_EQ(SlowerViewingSpeed(speed), "Viewing Speed already as slow as it can go.");
  EXPECT_EQ(speed, 6);
  EXPECT_EQ(FasterViewingSpeed(speed), "");
  EXPECT_EQ(speed, 5);
}

TEST(WatchSpeed, EachSpeedHasItsFrameInterval) {
  const int expected[] = {16, 33, 66, 125, 250, 500, 1000};
  for (int speed = 0; speed <= 6; ++speed) EXPECT_EQ(PlayFrameInterval(speed), expected[speed]);
  // A speed from an older configuration outside the range plays at its end.
  EXPECT_EQ(PlayFrameInterval(-3), 16);
  EXPECT_EQ(PlayFrameInterval(9), 1000);
}

}  // namespace
}  // namespace vm
