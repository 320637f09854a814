/*
 * Runs the centrifugal supercharger's calculation in its two forms: from a single island point
 * scaled by speed and flow, and from a detailed map found in CENTMAP. The caller gives the air
 * charge per cylinder, and a successful call fills a point with ratio, efficiency, outlet
 * temperature and drive power. Since more boost means more charge, the map test feeds the point's
 * ratio back into the next cycle's charge.
 */
#include "sim/models/induction/centrifugal_supercharger.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "platform/scripted_prompter.h"
#include "support/temp_folder.h"

namespace vm {
namespace {
namespace fs = std::filesystem;

CentrifugalInputs Island() {
  CentrifugalInputs in;
  in.IslandPressureRatio = 1.8;
  in.IslandRpm = 40000;
  in.IslandEff = 0.74;
  in.IslandCfm = 500;
  in.MechFactor = 0;  // no friction: the outlet temperature shows the efficiency
  in.MaxBoost = 30;
  in.DriveRatio = 8;
  return in;
}

// The charge per cylinder per cycle that makes the inlet flow `cfm` at
// 14.7 psia and 520 R, for 8 cylinders at `rpm`.
double ChargeFor(double cfm, double rpm) { return cfm * 0.0764 / 60 * 120 / (rpm * 8); }

TEST(CentrifugalSupercharger, AtTheIslandGivesTheIslandPoint) {
  CentrifugalInputs in = Island();
  // The drive ratio turns 40000 impeller RPM into 5000 engine RPM, so with the island's own CFM
  // the point sits exactly on the island.
  double rpm = in.IslandRpm / in.DriveRatio;
  CentrifugalPoint point;
  CompressorMapRunFlags flags;
  ASSERT_TRUE(CalcCentrifugalSupercharger(in, 14.7, ChargeFor(in.IslandCfm, rpm), 8, rpm, 14.7, 520,
                                          point, flags));
  EXPECT_NEAR(point.PressureRatio / in.IslandPressureRatio, 1, 1e-4);
  EXPECT_NEAR(point.AdiabaticEff / in.IslandEff, 1, 1e-4);
}

TEST(CentrifugalSupercharger, HighFlowScalesThePressureRiseDownToNoLessThanThreeTenths) {
  CentrifugalInputs in = Island();
  double rpm = in.IslandRpm / in.DriveRatio;
  CentrifugalPoint point;
  CompressorMapRunFlags flags;
  // Three times the island's flow is far enough out to reach the floor: 1 + 0.3 * 0.8 = 1.24.
  ASSERT_TRUE(CalcCentrifugalSupercharger(in, 14.7, ChargeFor(3 * in.IslandCfm, rpm), 8, rpm, 14.7,
                                          520, point, flags));
  EXPECT_NEAR(point.PressureRatio, 1 + 0.3 * (in.IslandPressureRatio - 1), 1e-4);
}

TEST(CentrifugalSupercharger, BoostLimitCapsTheRatio) {
  CentrifugalInputs in = Island();
  in.MaxBoost = 5;
  double rpm = 1.2 * in.IslandRpm / in.DriveRatio;
  CentrifugalPoint point;
  CompressorMapRunFlags flags;
  ASSERT_TRUE(CalcCentrifugalSupercharger(in, 14.7, ChargeFor(in.IslandCfm, rpm), 8, rpm, 14.2, 520,
                                          point, flags));
  // The boost limit counts from 14.7 psi, but the ratio is taken on the 14.2 psi inlet: 19.7 /
  // 14.2 = 1.387.
  EXPECT_NEAR(point.PressureRatio, (14.7 + 5) / 14.2, 1e-4);
  // An isentropic compression would leave at about 571 R; the losses must put the outlet above
  // that.
  EXPECT_GT(point.OutletTemp, 520 * std::pow(point.PressureRatio, 0.4 / 1.4));
}

class CentrifugalWithMap : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(folder.Resolve("CENTMAP"));
    fs::copy_file(testing::ShippedDataDir() / "CENTMAP" / "SMALLCEN.CMP",
                  folder.Resolve("CENTMAP\\SMALLCEN.CMP"));
    in.MechFactor = 0.5;
    in.IslandCfm = 330;
    in.MaxBoost = 20;
    in.DriveRatio = 8;
    // The drive and folder belong to another machine; the map is found by its name in the CENTMAP
    // under Folder.
    in.MapPath = "C:\\VMPRO\\CENTMAP\\SMALLCEN.CMP";
    in.Folder = folder.path();
  }
  testing::TempFolder folder;
  ScriptedPrompter prompter;
  ScopedPrompter scope{prompter};
  CentrifugalInputs in;
  CompressorMapRunFlags flags;
};

// A 2-litre four: the charge per cylinder follows the boost, so the flow
// grows with speed and so does the impeller's pressure rise.
TEST_F(CentrifugalWithMap, BoostRisesWithEngineSpeed) {
  double previous = 1;
  for (double rpm : {2000.0, 3000.0, 4000.0, 5000.0, 6000.0}) {
    CentrifugalPoint point;
    point.PressureRatio = 1;
    for (int cycle = 0; cycle < 5; ++cycle) {
      // 30.5 cubic inches at 0.0000442 lb each, 90 % filled, times the last ratio. Starting from
      // 1, the five passes bring boost and charge into step with each other.
      double charge = 30.5 * 0.0000442 * 0.9 * point.PressureRatio;
      ASSERT_TRUE(CalcCentrifugalSupercharger(in, 14.7, charge, 4, rpm, 14.7, 530, point, flags));
    }
    EXPECT_GT(point.PressureRatio, previous) << rpm;
    EXPECT_GT(point.DrivePower, 0);
    previous = point.PressureRatio;
  }
  EXPECT_GT(previous, 1.4);
  EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(CentrifugalWithMap, AnUnusableMapFailsThePointAndLeavesItsValues) {
  in.MapPath = "C:\\VMPRO\\CENTMAP\\MISSING.CMP";
  CentrifugalPoint point;
  // Values of an earlier cycle, which a refused map must not overwrite.
  point.PressureRatio = 1.3;
  point.OutletTemp = 600;
  EXPECT_FALSE(CalcCentrifugalSupercharger(in, 14.7, 0.001, 4, 5000, 14.7, 530, point, flags));
  EXPECT_EQ(point.PressureRatio, 1.3);
  EXPECT_EQ(point.OutletTemp, 600);
  EXPECT_EQ(prompter.shown.size(), 1u);
}

}  // namespace
}  // namespace vm
