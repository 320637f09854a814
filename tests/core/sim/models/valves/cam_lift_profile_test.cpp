/*
 * Runs GenerateLiftProfile on lobes with a few inputs changed, then checks the lift table, the
 * event figures it writes and its refusal of lobes too small to time. Lobe keeps inputs and
 * outputs together: a test sets fields, calls Build, then reads the results, so Build has to come
 * before Peak or DurationAt. The table holds valve lift at 2 crank degrees a row, with rocker
 * ratio and lash already taken in.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "sim/models/valves/lift_profile.h"

namespace vm {
namespace {

// A lobe generated the way a run generates it, from 0.050 in timing.
struct Lobe {
  double lobeLift = 0.3, duration = 224, centre = 110, rocker = 1.5;
  double designLash = 0.006, actualLash = 0.006, dwell = 0;
  int16_t profileType = 0;

  LiftTable table{};
  int16_t vod = 0;
  double open = 0, close = 0, d200 = 0;

  bool Build(int16_t seat = 0) {
    return GenerateLiftProfile(lobeLift, duration, centre, 2, table, rocker, vod, designLash,
                               profileType, actualLash, seat, open, close, d200, dwell);
  }
  double Peak() const { return *std::max_element(table.begin(), table.end()); }
  // Crank degrees between the two crossings of `lift` (valve lift).
  double DurationAt(double lift) const {
    // 0 stands for a crossing not found yet. That works because the rising test needs a < lift, so
    // the fraction is above 0 and up can't be 0 once set. Rows of 0.06 and 0.08 around a lift of
    // 0.069 give a fraction of 0.45. A curve that never reaches the lift gives 0.
    double up = 0, down = 0;
    for (int i = 1; i <= kLiftTableLast; ++i) {
      double a = table[i - 1], b = table[i];
      if (up == 0 && a < lift && b >= lift) up = (i - 1) + (lift - a) / (b - a);
      if (up != 0 && a >= lift && b < lift) {
        down = (i - 1) + (a - lift) / (a - b);
        break;
      }
    }
    return 2 * (down - up);
  }
};

TEST(CamLiftProfile, WorkedLobeMatchesItsSpecs) {
  Lobe lobe;
  ASSERT_TRUE(lobe.Build());
  EXPECT_EQ(lobe.vod, 306);
  // 0.3 in of lobe times 1.5 is 0.45 in; less 0.006 in of lash it is 0.444 in.
  EXPECT_NEAR(lobe.Peak(), 0.445, 0.002);
  // 0.050 in at the tappet is 0.075 in at the valve less the 0.006 in lash.
  EXPECT_NEAR(lobe.DurationAt(0.05 * 1.5 - 0.006), 224, 1.0);
  EXPECT_NEAR(lobe.d200, 125, 1.0);
  EXPECT_EQ(lobe.open, 0);  // a normal pass leaves the events alone
}

TEST(CamLiftProfile, LobeIsSymmetricAboutItsNose) {
  Lobe lobe;
  ASSERT_TRUE(lobe.Build());
  int peak = static_cast<int>(std::max_element(lobe.table.begin(), lobe.table.end()) -
                              lobe.table.begin());
  for (int k = 1; k < 60; ++k)
    EXPECT_NEAR(lobe.table[peak - k], lobe.table[peak + k], 0.004) << k;
}

TEST(CamLiftProfile, SeatTimingPassGivesTheEventsAt050) {
  Lobe lobe;
  lobe.duration = 280;
  // Seat events that fit the duration: 180 + 50 + 50 = 280. The pass overwrites both fields with
  // the events at 0.050 in.
  lobe.open = lobe.close = 50;
  ASSERT_TRUE(lobe.Build(1));
  EXPECT_EQ(lobe.vod, 280);
  EXPECT_NEAR(lobe.open, 12.3, 0.1);
  EXPECT_NEAR(lobe.close, 12.3, 0.1);
  EXPECT_NEAR(180 + lobe.open + lobe.close, 204.7, 0.2);
  EXPECT_EQ(lobe.d200, 0);  // the seat pass does not measure it
}

TEST(CamLiftProfile, LongerDurationAndHigherLiftGrowTheCurve) {
  Lobe small, wide, tall;
  wide.duration = 250;
  tall.lobeLift = 0.35;
  ASSERT_TRUE(small.Build());
  ASSERT_TRUE(wide.Build());
  ASSERT_TRUE(tall.Build());
  EXPECT_NEAR(wide.DurationAt(0.069), 250, 1.5);
  EXPECT_GT(wide.vod, small.vod);
  // 0.004 is the 0.006 in lash divided by the 1.5 rocker ratio. The product is about 0.519 in,
  // close to 1.5 * 0.35 - 0.006.
  EXPECT_NEAR(tall.Peak(), 1.5 * 1.01 * (0.35 - 0.004) * 0.991, 0.003);
  EXPECT_NEAR(tall.DurationAt(0.069), 224, 1.5);
}

TEST(CamLiftProfile, LashDeficitAddsRamps) {
  Lobe lobe;
  lobe.designLash = 0.010;
  lobe.actualLash = 0.006;
  lobe.profileType = 4;
  // Copied after the type and design lash are set, so the two lobes differ in actual lash alone: a
  // deficit of 0.004 in against none.
  Lobe same = lobe;
  same.actualLash = 0.010;
  ASSERT_TRUE(lobe.Build());
  ASSERT_TRUE(same.Build());
  EXPECT_EQ(lobe.vod, same.vod + 4);
  EXPECT_NEAR(lobe.table[1], lobe.table[2] / 2, 1e-6);
}

TEST(CamLiftProfile, DwellHoldsTheNose) {
  // The dwell comes out of the duration given and goes back in at the nose.
  Lobe lobe, plain;
  lobe.dwell = 8;
  plain.duration = 224 - 8;
  ASSERT_TRUE(lobe.Build());
  ASSERT_TRUE(plain.Build());
  EXPECT_EQ(lobe.vod, plain.vod + 8);
  int run = 0, best = 0;
  for (int i = 1; i <= kLiftTableLast; ++i) {
    // Counts neighbouring rows that are exactly equal; the 0.3 floor keeps the flat zero rows
    // outside the event from counting. A dwell of 8 degrees is four 2 degree steps, hence a run of
    // 4.
    run = lobe.table[i] == lobe.table[i - 1] && lobe.table[i] > 0.3 ? run + 1 : 0;
    best = std::max(best, run);
  }
  EXPECT_GE(best, 4);
}

TEST(CamLiftProfile, SmallLobeHasNoDurationAt200) {
  Lobe lobe;
  lobe.lobeLift = 0.2;
  // A value the generator has to overwrite; with the default 0 the check would pass even if
  // nothing were written.
  lobe.d200 = 99;
  ASSERT_TRUE(lobe.Build());
  EXPECT_EQ(lobe.d200, 0);
  EXPECT_GT(lobe.vod, 0);
}

TEST(CamLiftProfile, ZeroLobeLiftWritesNothing) {
  Lobe lobe;
  lobe.lobeLift = 0;
  lobe.vod = 77;
  lobe.table.fill(0.5f);
  ASSERT_TRUE(lobe.Build());
  EXPECT_EQ(lobe.vod, 77);
  EXPECT_EQ(lobe.table[10], 0.5f);
}

TEST(CamLiftProfile, TinyLobeIsRefusedInsteadOfSearchingForever) {
  // Each lobe is lower than 0.050 in, so the tappet can't reach the timing point.
  for (double lift : {0.045, 0.004, 0.0401}) {
    Lobe lobe;
    lobe.lobeLift = lift;
    EXPECT_FALSE(lobe.Build()) << lift;
  }
  Lobe atPoint;  // design lash exactly at the 0.050 in tappet point
  // 0.075 in at the valve is 0.075 / 1.5 = 0.050 in at the tappet.
  atPoint.designLash = 0.075;
  atPoint.actualLash = 0.075;
  EXPECT_FALSE(atPoint.Build());
}

TEST(CamLiftProfile, HugeDurationStaysInsideTheTable) {
  Lobe lobe;
  lobe.duration = 700;
  lobe.dwell = 40;
  lobe.actualLash = 0;
  lobe.designLash = 0.03;
  lobe.Build();  // whatever it decides, it must not write past the table
  SUCCEED();
}

TEST(CamLiftProfile, FlankShiftTableEndsAtTheLastRow) {
  Lobe eight, big;
  eight.profileType = 8;
  big.profileType = 120;
  ASSERT_TRUE(eight.Build());
  ASSERT_TRUE(big.Build());
  EXPECT_EQ(eight.table, big.table);
}

}  // namespace
}  // namespace vm
