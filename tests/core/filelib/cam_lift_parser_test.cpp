/*
 * Runs made-up lobes through the cam lift parser and checks the valve lift table and lobe timing
 * that come out. Lifts per cam degree go in; the parser finds the peak, takes off the lash,
 * applies the rocker ratio and times the lobe in crank degrees, two to a cam degree. Some tests
 * compare two runs, so that a rotated or bumpy lobe has to give the same table as a plain one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/scripted_prompter.h"
#include "filelib/cam_lift_parser.h"
#include "sim/models/valves/cam_lobe_table.h"
#include "support/temp_folder.h"

namespace vm {
namespace {

// A smooth lobe of `lift` on a zero base circle, nose at cam degree `nose`,
// `half` cam degrees from the nose to the base circle.
CamDegreeLifts Lobe(double lift, int nose, double half) {
  CamDegreeLifts lifts{};
  for (int k = 1; k <= 360; ++k) {
    // The remainder wraps the distance round the circle: with the nose at 5, degree 355 is 10 away
    // and not 350.
    double d = std::fabs(std::remainder(k - nose, 360.0));
    double s = std::max(0.0, 1 - d / half);
    // Smooth step: half way down, s = 0.5 gives 0.25 * 2, half the lift.
    lifts[k] = lift * s * s * (3 - 2 * s);
  }
  return lifts;
}

struct Parse {
  ScriptedPrompter prompter;
  ScopedPrompter scope{prompter};
  LiftTable table{};
  CamLobeTiming Run(const CamDegreeLifts& lifts, int16_t side = 0, double lash = 0.006,
                    int16_t lifter = 0) {
    return BuildCamLiftTable(lifts, 1.5, lash, table, 2, side, lifter);
  }
};

TEST(CamLiftParser, TableStartsOnTheSeatAndTimesTheLobe) {
  Parse p;
  CamLobeTiming t = p.Run(Lobe(0.3, 150, 70));
  EXPECT_NEAR(t.LobeLift, 0.3, 1e-12);
  EXPECT_FLOAT_EQ(p.table[0], 0);
  EXPECT_FLOAT_EQ(p.table[1], 0.0015f);
  // The table holds an entry for each two crank degrees, so the valve is last open at half the
  // duration and back to zero one entry on.
  const int n = t.ValveOpenDuration / 2;
  EXPECT_FLOAT_EQ(p.table[n], 0.0015f);
  EXPECT_FLOAT_EQ(p.table[n + 1], 0);
  // Peak valve lift: lobe lift less the lash at the lifter, times the ratio.
  float peak = *std::max_element(p.table.begin(), p.table.end());
  // 0.006 of lash at the valve is 0.004 at the lifter, so the peak is 0.296 * 1.5 = 0.444.
  EXPECT_NEAR(peak, (0.3 - 0.004) * 1.5, 1e-6);
  // A symmetric lobe: as far from the 0.050 points to the peak on both sides.
  EXPECT_NEAR(t.Open050ToPeak, t.PeakToClose050, 2.1);
  EXPECT_GT(t.OpenToPeak, t.Open050ToPeak);
  EXPECT_TRUE(p.prompter.shown.empty());
}

TEST(CamLiftParser, MillimetreProfileComesBackInInches) {
  Parse p;
  CamLobeTiming t = p.Run(Lobe(12.7, 150, 70));
  // 12.7 / 25.4 is 0.5 in. No unit is passed in, so the parser has to tell millimetres from the
  // lifts themselves.
  EXPECT_NEAR(t.LobeLift, 0.5, 1e-12);
}

TEST(CamLiftParser, LobeAcrossTheFileEndIsRotated) {
  Parse a, b;
  CamLobeTiming inside = a.Run(Lobe(0.3, 180, 70));
  CamLobeTiming across = b.Run(Lobe(0.3, 5, 70));
  EXPECT_EQ(inside.ValveOpenDuration, across.ValveOpenDuration);
  EXPECT_EQ(inside.OpenToPeak, across.OpenToPeak);
  EXPECT_NEAR(inside.Open050ToPeak, across.Open050ToPeak, 1e-9);
  EXPECT_EQ(a.table, b.table);
}

TEST(CamLiftParser, FirstOfEqualMaximaIsThePeakAndExhaustCountsOneMore) {
  CamDegreeLifts lifts = Lobe(0.3, 150, 70);
  lifts[150] = lifts[151] = lifts[152] = 0.3;
  Parse in, ex;
  CamLobeTiming i = in.Run(lifts, 0);
  CamLobeTiming e = ex.Run(lifts, 1);
  // The exhaust peak is counted one cam degree later, so two crank degrees move from the closing
  // side to the opening side.
  EXPECT_EQ(e.OpenToPeak, i.OpenToPeak + 2);
  EXPECT_NEAR(e.PeakToClose050, i.PeakToClose050 - 2, 1e-9);
}

TEST(CamLiftParser, BaseCircleBumpIsDiscarded) {
  CamDegreeLifts clean = Lobe(0.3, 150, 70);
  CamDegreeLifts bumpy = clean;
  bumpy[30] = bumpy[31] = 0.02;  // above the lash point, below 0.050 in
  Parse a, b;
  CamLobeTiming t1 = a.Run(clean), t2 = b.Run(bumpy);
  EXPECT_EQ(t1.ValveOpenDuration, t2.ValveOpenDuration);
  EXPECT_EQ(a.table, b.table);
}

TEST(CamLiftParser, LongOpenSpanIsCappedAt438) {
  Parse p;
  // The lobe covers 350 cam degrees, 700 of the crank, so the cap is well exceeded.
  CamLobeTiming t = p.Run(Lobe(0.3, 180, 175), 0, 0.0015);
  EXPECT_EQ(t.ValveOpenDuration, 438);
}

TEST(CamLiftParser, LashAtOrAbove050NeverFindsTheClosingPoint) {
  Parse p;
  // 0.09 of lash is 0.06 at the lifter, so the valve shuts before the lobe falls to 0.050, and the
  // result comes out negative.
  CamLobeTiming t = p.Run(Lobe(0.3, 150, 70), 0, 0.09);
  EXPECT_LT(t.PeakToClose050, 0);
}

TEST(CamLiftParser, LongDurationWarningWording) {
  // A lobe that creeps off its base circle for a long way before 0.050 in.
  CamDegreeLifts lifts = Lobe(0.3, 180, 40);
  // The creep alone passes the 0.001 lash point within 120 degrees of the nose, some 480 crank
  // degrees in all, while the duration at 0.050 stays close to that of the narrow lobe.
  for (int k = 1; k <= 360; ++k) lifts[k] += 0.003 * (1 - std::fabs(k - 180.0) / 180);
  for (int16_t lifter : {0, 4}) {
    Parse p;
    p.Run(lifts, 1, 0.0015, lifter);
    ASSERT_EQ(p.prompter.shown.size(), 1u);
    std::string middle = lifter < 4 ? "specifying Hydraulic lifters with"
                                    : "specifying  very low (tight) valve lash with";
    EXPECT_EQ(p.prompter.shown[0].text,
              "The Exhaust lobe of this cam file is producing very long durations compared to "
              "the duration at .050'' lift.  This may be due to you " +
                  middle +
                  " a measured cam profile with a high amount of runout.\r\rUnexpected results "
                  "are possible!  You should graph the valve lift curves to check for "
                  "problems.");
  }
}

TEST(CamLiftParser, ShortOwnLayoutFileStopsWithOneMessage) {
  testing::TempFolder dir;
  std::string text;
  // 42 filler lines and 300 values make 342 lines, so the first one missing is 343.
  for (int i = 0; i < 42; ++i) text += "XX\r\n";
  for (int k = 1; k <= 300; ++k) text += std::to_string(k) + "  .0100\r\n";
  auto path = dir.Write("SHORT.CAM", text);
  ScriptedPrompter prompter;
  ScopedPrompter scope(prompter);
  LiftTable table{};
  CamLobeTiming timing;
  EXPECT_FALSE(ParseCamLiftFile(path, 1.5, 0.006, table, 2, 0, 0, timing));
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_EQ(prompter.shown[0].text, "Err = 62\r\rThe Cam File at:\r\r    " + path.string() +
                                        "\r\rIs short or damaged at line 343.  Calculations can "
                                        "not be performed.");
}

}  // namespace
}  // namespace vm
