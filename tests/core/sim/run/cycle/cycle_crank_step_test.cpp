/*
 * Checks the arithmetic behind a single crank step against hand-computed numbers, without running
 * a cycle: folding a crank angle into a table index, shortening the time step, counting sub-steps
 * and gathering a valve's events. Only the last two tests carry state from call to call; they feed
 * a ValveEventWalk one step at a time, in rising angle order.
 */
#include <gtest/gtest.h>

#include "sim/run/cycle/crank_step_math.h"
#include "sim/run/cycle/valve_event_walk.h"

namespace vm {
namespace {

TEST(CycleCrankStep, EveryCrankAngleReadsTheTablesAtItsDistanceFromTopDeadCentre) {
  struct Case {
    double angle;
    int table;
  };
  // Angles past 180 fold back, so 182 reads entry 360 - 182 = 178, and a second revolution reads
  // the same entries again: 828 - 720 = 108.
  const Case cases[] = {{0, 0},    {90, 90},  {180, 180}, {182, 178}, {270, 90},
                        {360, 0},  {450, 90}, {540, 180}, {630, 90},  {720, 0},
                        {828, 108}};
  for (const Case& c : cases) EXPECT_EQ(TableAngle(c.angle), c.table) << c.angle;
}

TEST(CycleCrankStep, TheTimeStepShortensInTheOverlapAndAroundFiring) {
  // Intake opens at 330, exhaust closes at 390: 60 degrees of overlap.
  EXPECT_DOUBLE_EQ(StepTimeFactor(720, 330, 390, 0.3), 1 - 0.009 * 80);  // 0.28
  EXPECT_DOUBLE_EQ(StepTimeFactor(640, 330, 390, 0.3), 1);
  EXPECT_DOUBLE_EQ(StepTimeFactor(800, 330, 390, 0.3), 1);
  EXPECT_DOUBLE_EQ(StepTimeFactor(500, 330, 390, 0.3), 1);
  EXPECT_DOUBLE_EQ(StepTimeFactor(360, 330, 390, 0.3), 0.7);
  // Halfway from the opening at 330 to the middle at 360, half of the 0.3 reduction applies,
  // giving 0.85.
  EXPECT_DOUBLE_EQ(StepTimeFactor(345, 330, 390, 0.3), 1 - 0.3 * 0.5);
  EXPECT_DOUBLE_EQ(StepTimeFactor(375, 330, 390, 0.3), 1 - 0.3 * 0.5);
  // A hundred degrees of overlap or more: the full halving at its middle.
  EXPECT_DOUBLE_EQ(StepTimeFactor(360, 300, 420, 0.5), 0.5);
}

TEST(CycleCrankStep, TheSubStepsCatchTheSimulatedTimeUpWithTheCrank) {
  // The lag divided by the step is 5.6 here and about 5.5 in the next case; both take six whole
  // sub-steps.
  EXPECT_EQ(SubStepsToCatchUp(5.6e-5, 0, 1e-5), 6);
  EXPECT_EQ(SubStepsToCatchUp(1.12e-4, 5.7e-5, 1e-5), 6);
  EXPECT_EQ(SubStepsToCatchUp(1e-4, 1.01e-4, 1e-5), 0);  // already ahead
}

TEST(CycleCrankStep, AValvesEventsAreInterpolatedBetweenTheCrankSteps) {
  ValveEventWalk walk;
  const double lifts[] = {0.001, 0.005, 0.1, 0.25, 0.3, 0.3, 0.25, 0.1, 0.002};
  double angle = 100;
  for (double lift : lifts) {
    NoteOpenStep(walk, angle, 2, lift, 10 * lift, {0.003, 0.2}, 110, false);
    angle += 2;
  }
  // The lift passes 0.003 midway between 0.001 at 100 and 0.005 at 102, hence 101.
  EXPECT_NEAR(walk.OpenAngle[0], 101, 1e-9);
  EXPECT_NEAR(walk.OpenAngle[1], 106 - 2 * 0.05 / 0.15, 1e-9);
  EXPECT_NEAR(walk.CloseAngle[1], 114 - 2 * 0.1 / 0.15, 1e-9);
  EXPECT_NEAR(walk.CloseAngle[0], 116 - 2 * 0.001 / 0.098, 1e-9);
  // Counts the lifts from 0.005 through the second 0.1, while the sums below take in all nine.
  EXPECT_EQ(walk.StepsAboveCheck, 7);
  EXPECT_DOUBLE_EQ(walk.LastOpenAngle, 116);
  EXPECT_DOUBLE_EQ(walk.LastOpenLift, 0.002);
  EXPECT_NEAR(walk.LiftSum, 1.308, 1e-12);
  EXPECT_NEAR(walk.FlowSum, 13.08, 1e-12);
}

TEST(CycleCrankStep, AValveThatNeverReachesTheCheckingLiftKeepsNoOpeningAngle) {
  ValveEventWalk walk;
  for (double angle : {400.0, 402.0, 404.0})
    NoteOpenStep(walk, angle, 2, 0.002, 0.01, {0.003, 0.2}, 402, true);
  EXPECT_EQ(walk.OpenAngle[0], 0);
  EXPECT_EQ(walk.StepsAboveCheck, 0);
  // The intake counts a lift at the checking lift itself.
  NoteOpenStep(walk, 406, 2, 0.003, 0.01, {0.003, 0.2}, 402, true);
  EXPECT_EQ(walk.StepsAboveCheck, 1);
}

}  // namespace
}  // namespace vm
