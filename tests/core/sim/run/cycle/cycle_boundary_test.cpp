#include <gtest/gtest.h>

#include "sim/run/cycle/induction_boundary.h"

namespace vm {
namespace {

TEST(CycleBoundary, TheInletRestrictionDropsByItsRatingAtItsRatedFlow) {
  // The rated drop of 0.737 psi taken at the pressure after the drop.
  EXPECT_NEAR(InletRestrictionDrop(500, 500 * 0.0764 / 60, 14.7),
              0.737 * (13.963 / 14.7) * (13.963 / 14.7), 1e-3);
  EXPECT_LT(InletRestrictionDrop(100000, 0.6, 14.7), 1e-4);  // no restriction
}

TEST(CycleBoundary, TheCarburettorDropFactorWidensUpstreamAndNarrowsDownstream) {
  // 20 + 180 + 60 degrees of intake event, four cylinders on the carburettor.
  EXPECT_DOUBLE_EQ(CarbDropFactor(20, 60, 100, 4), 0.5);
  EXPECT_DOUBLE_EQ(CarbDropFactor(20, 60, -100, 4), 1.0);  // at most 1
  EXPECT_DOUBLE_EQ(DownstreamCarbDropFactor(0.5, 0.4), 0.5);
  EXPECT_NEAR(DownstreamCarbDropFactor(0.5, 1.0), 1 - 0.5 * 0.25 / 0.75, 1e-12);
  EXPECT_DOUBLE_EQ(DownstreamCarbDropFactor(0.5, 1.5), 1.0);
}

TEST(CycleBoundary, TheBackPressureSettlesWithinATenthOfAPsiOrReportsItDidNot) {
  const double amb = 14.7;
  const BackPressureResult settled = ExhaustBackPressure(amb, amb, 0.8, 1500, 0.042, 8, 240, 100);
  ASSERT_TRUE(settled.Settled);
  EXPECT_GT(settled.BackPressure, amb + 1);
  // Starting from where it settled, one pass agrees.
  const BackPressureResult again =
      ExhaustBackPressure(settled.BackPressure, amb, 0.8, 1500, 0.042, 8, 240, 1);
  EXPECT_TRUE(again.Settled);
  EXPECT_NEAR(again.BackPressure, settled.BackPressure, 0.1);
  // A restriction that holds the exhaust back hard needs many passes.
  EXPECT_FALSE(ExhaustBackPressure(amb, amb, 0.8, 1500, 2.0, 8, 240, 2).Settled);
  // Four cylinders: the drop only while an exhaust valve is open.
  const double four = ExhaustBackPressure(amb, amb, 0.8, 1500, 0.042, 4, 240, 100).BackPressure;
  EXPECT_NEAR(four - amb, 0.75 * (settled.BackPressure - amb), 0.1);
}

TEST(CycleBoundary, TheIntercoolerCoolsHotChargeByAFixedStep) {
  EXPECT_DOUBLE_EQ(Intercool(1000, 520, 0.5), 800);
  EXPECT_DOUBLE_EQ(Intercool(700, 520, 0.5), 610);
  EXPECT_DOUBLE_EQ(Intercool(700, 520, 0), 700);
}

TEST(CycleBoundary, TheManifoldWarmsTheChargeNeverBelowFourHundredRankine) {
  const ManifoldWall wall = ManifoldWallTemp(520, 1, 520, 8);
  EXPECT_DOUBLE_EQ(wall.RunnerFactor, 12);
  EXPECT_DOUBLE_EQ(wall.WallTemp, 78 + 36 + 70 - 35 + 460 - 12);
  const WallHeating warm = HeatChargeInManifold(520, wall.WallTemp, 12, 0.0019, 6000, 1.8, 1, 100);
  EXPECT_TRUE(warm.Settled);
  EXPECT_GT(warm.ChargeTemp, 520 - 30);
  // A runaway wall is held to a 300 degree rise.
  EXPECT_DOUBLE_EQ(HeatChargeInManifold(520, 1e7, 12, 0.0019, 6000, 1.8, 1, 100).ChargeTemp,
                   520 - 30 + 300);
  EXPECT_DOUBLE_EQ(HeatChargeInManifold(300, 300, 12, 0.0019, 6000, 1.8, 1, 100).ChargeTemp, 400);
}

TEST(CycleBoundary, TheIntakeTuningPressureFollowsThePlenumBand) {
  struct Case {
    double rpm, expected;
  };
  // Band 3000..5000 RPM, amplitude 2 psi, period 500 RPM.
  const Case cases[] = {{3000, 0}, {3500, 2}, {4250, -0.5 * 2 * 0.70711}, {5000, -0.5}};
  for (const Case& c : cases)
    EXPECT_NEAR(IntakeTuningPressure(c.rpm, 3000, 5000, 2, 500), c.expected, 1e-3) << c.rpm;
}

TEST(CycleBoundary, AColdIntakeEndIsSoftenedNeverCut) {
  EXPECT_DOUBLE_EQ(SoftenIntakeEndTemp(250), 250);
  EXPECT_DOUBLE_EQ(SoftenIntakeEndTemp(180), 190);
  EXPECT_DOUBLE_EQ(SoftenIntakeEndTemp(100), 150);
  EXPECT_DOUBLE_EQ(SoftenIntakeEndTemp(50), 137.5);
}

}  // namespace
}  // namespace vm
