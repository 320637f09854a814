// Manifold codes, runner loss coefficients and the supercharger values the
// pass set-up derives, by manifold choice and supercharger kind.
#include <cmath>

#include "core/sim/run/cycle/setup_fixture.h"

namespace vm::testing {
namespace {

// One manifold choice and what the pass set-up has to make of it. The two loss bases are inputs to
// ExpectRunnerLosses, which turns them into the expected coefficients; they are not compared with
// the model directly.
struct ManifoldCase {
  const char* choice;
  int code;
  int injected;
  double cylindersPerPlenum;
  double lossBase, lossBase2;
};

// The shipped engine's runner (flow value 1.5) and one port per cylinder,
// on eight cylinders.
void ExpectRunnerLosses(const EngineModel& m, const ManifoldCase& c) {
  // Works out to 5.5 / 7 = 0.7857. For choice "0" the base is then 0.3929 and the coefficient 0.15
  // + 0.1 / 0.3929 = 0.4045.
  const double byRunner = (4 + 1.5) / 7;
  const double base = c.lossBase * byRunner * 6 / 6;
  const double base2 = c.lossBase2 * byRunner * 5 / 12;
  const double coef = 0.15 + 0.1 / base;
  EXPECT_NEAR(m.runners.RunnerLossCoef[1], coef, 1e-12) << c.choice;
  // The runner share cancels in base2 / base, so the step from the plain to the alternative
  // coefficient depends on the two loss bases alone. Choice "0" gives sqrt(0.25 / 0.5 x 5 / 12) x
  // 1.3 = 0.5934, and 0.4045 / 0.5934 is about 0.682.
  EXPECT_NEAR(m.runners.RunnerLossCoefAlt[1], coef / (std::sqrt(base2 / base) * 1.3), 1e-12)
      << c.choice;
}

TEST_F(SetupTest, ManifoldCodesAndLossesOfAnUnsuperchargedEngine) {
  // Columns follow ManifoldCase. Choices "5" and "6" give each cylinder its own plenum and differ
  // only in code and injection; "2" and "7" share code and losses, and only the injected flag
  // tells them apart.
  const ManifoldCase cases[] = {
      {"0", 1, 0, 4, 0.5, 0.25}, {"1", 2, 0, 8, 0.6, 0.35}, {"2", 3, 0, 8, 0.85, 0.5},
      {"3", 4, 1, 8, 0.75, 0.4}, {"4", 5, 1, 8, 0.75, 0.4}, {"5", 6, 0, 1, 0.95, 1},
      {"6", 7, 1, 1, 0.95, 1},   {"7", 3, 1, 8, 0.85, 0.5},  // code 8 runs as 3, injected
  };
  for (const ManifoldCase& c : cases) {
    Set(slot::ManifoldType, c.choice);
    ASSERT_TRUE(SetUpPass()) << c.choice;
    const EngineModel& m = M();
    EXPECT_EQ(m.induction.ManifoldCode, c.code) << c.choice;
    EXPECT_EQ(m.induction.FuelInjected, c.injected) << c.choice;
    EXPECT_DOUBLE_EQ(m.induction.CylindersPerPlenum, c.cylindersPerPlenum) << c.choice;
    // The 720 degrees of a four-stroke cycle are shared by the cylinders on one plenum: 4
    // cylinders pulse every 180 degrees, 8 every 90, and a single one every 720.
    EXPECT_DOUBLE_EQ(m.induction.PlenumPulseInterval, 720 / c.cylindersPerPlenum) << c.choice;
    EXPECT_DOUBLE_EQ(m.induction.PlenumGroups, 8 / c.cylindersPerPlenum) << c.choice;
    ExpectRunnerLosses(m, c);
  }
}

TEST_F(SetupTest, ManifoldCodesOfASuperchargedEngine) {
  Set(slot::SuperchargerType, "1");
  Set(slot::RootsThrottleLocation, "1");  // blow-through: the manifold's plenums count
  // With a supercharger the eight choices fall into two codes: the injected ones ("3", "4", "6",
  // "7") run as 4 and the rest as 2, each with that code's loss bases. Even the individual-runner
  // choices "5" and "6" lose their own code here.
  const ManifoldCase cases[] = {
      {"0", 2, 0, 8, 0.6, 0.35}, {"1", 2, 0, 8, 0.6, 0.35}, {"2", 2, 0, 8, 0.6, 0.35},
      {"3", 4, 1, 8, 0.75, 0.4}, {"4", 4, 1, 8, 0.75, 0.4}, {"5", 2, 0, 8, 0.6, 0.35},
      {"6", 4, 1, 8, 0.75, 0.4}, {"7", 4, 1, 8, 0.75, 0.4},
  };
  for (const ManifoldCase& c : cases) {
    Set(slot::ManifoldType, c.choice);
    ASSERT_TRUE(SetUpPass()) << c.choice;
    EXPECT_EQ(M().induction.ManifoldCode, c.code) << c.choice;
    EXPECT_EQ(M().induction.FuelInjected, c.injected) << c.choice;
    EXPECT_EQ(M().supercharger.ThrottleLocationCode, "B");
    ExpectRunnerLosses(M(), c);
  }
}

TEST_F(SetupTest, PortWiderThanTheRunnerRaisesTheIntakeLosses) {
  ASSERT_TRUE(SetUpPass());
  // Taken with the shipped 1.700 port, which is narrower than the 1.75 runner and so gets no
  // correction. These are the values the wider port is measured against.
  const double plain = M().runners.RunnerLossCoef[1];
  const double plainAlt = M().runners.RunnerLossCoefAlt[1];
  Set(slot::IntakePortDiameter, "2.0");  // runner 1.75
  ASSERT_TRUE(SetUpPass());
  // The loss bases do not depend on the port size; the correction does.
  const double ratio = 4.0 / (1.75 * 1.75);
  // The area ratio is 4 / 3.0625 = 1.3061, so the factor is 1.3061 x 1.1531, about 1.506. Both
  // coefficients must grow by the same factor.
  const double factor = (1 + (ratio - 1)) * (1 + 0.5 * (ratio - 1));
  EXPECT_NEAR(M().runners.RunnerLossCoef[1], plain * factor, 1e-12);
  EXPECT_NEAR(M().runners.RunnerLossCoefAlt[1], plainAlt * factor, 1e-12);
}

TEST_F(SetupTest, AlcoholCarburettorRunsOnNinetyFivePercentOfItsRating) {
  Set(slot::ManifoldType, "5");  // individual carburettors: no plenum correction
  ASSERT_TRUE(SetUpPass());
  EXPECT_DOUBLE_EQ(M().induction.CarbCfm, 750);
  Set(slot::FuelType, "1");
  ASSERT_TRUE(SetUpPass());
  // Guards the next check: without the alcohol fuel kind, an unchanged rating would say nothing
  // about the derating. The expected rating is 750 x 0.95 = 712.5.
  ASSERT_EQ(M().fuel.FuelKind, 1);
  EXPECT_DOUBLE_EQ(M().induction.CarbCfm, 750 * 0.95);
  // The fuel stays alcohol, so the return to 750 shows that injection alone lifts the derating.
  Set(slot::ManifoldType, "3");  // injected: no carburettor to derate
  ASSERT_TRUE(SetUpPass());
  EXPECT_DOUBLE_EQ(M().induction.CarbCfm, 750);
}

TEST_F(SetupTest, SuperchargerKindByChoice) {
  // Choices "3" and "5" both end as kind "T", so the kind string alone cannot tell them apart.
  struct Case {
    const char* choice;
    const char* kind;
  } cases[] = {{"0", "N"}, {"1", "R"}, {"2", "C"}, {"3", "T"}, {"4", "CR"}, {"5", "T"}};
  for (const Case& c : cases) {
    Set(slot::SuperchargerType, c.choice);
    ASSERT_TRUE(SetUpPass()) << c.choice;
    EXPECT_EQ(M().supercharger.SuperchargerKind, c.kind) << c.choice;
  }
}

TEST_F(SetupTest, RootsValuesComeFromTheRootsModel) {
  Set(slot::SuperchargerType, "1");
  Set(slot::RootsThrottleLocation, "0");
  Set(slot::RootsMaxBoost, "8");
  Set(slot::RootsIntercoolerEff, "0");
  ASSERT_TRUE(SetUpPass());
  const SuperchargerValues& sc = M().supercharger;
  EXPECT_EQ(sc.ThrottleLocationCode, "D");
  EXPECT_DOUBLE_EQ(sc.MaxBoostPsi, 8);
  EXPECT_DOUBLE_EQ(sc.TurboRefTemp, 545);
  EXPECT_DOUBLE_EQ(sc.IntercoolerCfm, 100000);
  // From here the general supercharger fields are compared with the Roots model's own results
  // instead of fixed figures. The test pins where each value is taken from and survives a change
  // in the Roots formulas.
  EXPECT_DOUBLE_EQ(sc.ScEfficiency, sc.Roots.ThermalEff);
  EXPECT_DOUBLE_EQ(sc.RootsLeakageValue, sc.Roots.Leakage);
  EXPECT_DOUBLE_EQ(sc.ScMechFactor, sc.Roots.Friction);
  EXPECT_DOUBLE_EQ(sc.RootsTotalDisplacement, sc.Roots.Displacement);
  EXPECT_DOUBLE_EQ(sc.SuperchargerCount, sc.Roots.BlowerCount);
  EXPECT_DOUBLE_EQ(sc.ScDriveRatio, sc.Roots.BeltRatio);
  // Draw-through: every cylinder shares the one inlet.
  EXPECT_DOUBLE_EQ(M().induction.CylindersPerPlenum, 8);
  EXPECT_DOUBLE_EQ(M().induction.PlenumGroups, 1);
  // Two primary jets of 0.07 feeding one plenum group, so the full area counts. The shipped
  // dual-plane manifold has two groups and gets half of this.
  EXPECT_DOUBLE_EQ(M().carb.PrimaryJetArea, 2 * 3.1416 / 4 * 0.07 * 0.07);
}

TEST_F(SetupTest, CentrifugalValuesAndTheIntercoolerRatingTwoItemsOn) {
  Set(slot::SuperchargerType, "2");
  Set(slot::CentThrottleLocation, "1");
  Set(slot::CentMaxBoost, "9");
  Set(slot::CentCount, "1");  // two superchargers
  Set(slot::CentIntercoolerEff, "12");
  Set(slot::CentIntercoolerCfm, "850");
  Set(slot::CentIslandEfficiency, "72");
  Set(slot::CentIslandCfm, "600");
  Set(slot::CentGearRatio, "3.4");
  Set(slot::CentBeltRatio, "1.1");
  Set(slot::CentMechEfficiency, "1");
  Set(slot::CentIslandPressureRatio, "2.1");
  Set(slot::CentIslandRpm, "40000");
  ASSERT_TRUE(SetUpPass());
  const SuperchargerValues& sc = M().supercharger;
  EXPECT_EQ(sc.ThrottleLocationCode, "B");
  // The count choice is zero-based, so "1" gives 2. That count also scales the island flow below:
  // 600 CFM for each unit becomes 1200.
  EXPECT_DOUBLE_EQ(sc.SuperchargerCount, 2);
  EXPECT_DOUBLE_EQ(sc.IntercoolerEffect, 0.6);
  EXPECT_DOUBLE_EQ(sc.IntercoolerCfm, 850);
  EXPECT_DOUBLE_EQ(sc.ScEfficiency, 0.72);
  EXPECT_DOUBLE_EQ(sc.CentIslandFlow, 1200);
  // Gear and belt ratios multiply to 3.74 turns of the supercharger for each turn of the crank.
  EXPECT_DOUBLE_EQ(sc.ScDriveRatio, 3.4 * 1.1);
  EXPECT_DOUBLE_EQ(sc.ScMechFactor, 0.5);
  EXPECT_DOUBLE_EQ(sc.Centrifugal.IslandPressureRatio, 2.1);
  EXPECT_DOUBLE_EQ(sc.Centrifugal.IslandRpm, 40000);
  EXPECT_DOUBLE_EQ(sc.Centrifugal.MaxBoost, 9);
  EXPECT_DOUBLE_EQ(sc.Centrifugal.IntercoolerCfm, 850);
}

TEST_F(SetupTest, CompressorMapPathAndTheMapButton) {
  Set(slot::SuperchargerType, "2");
  // The leading "@" is what switches the map on. It is stripped from the stored path, and "@"
  // alone still brings up the button with an empty path, while a name without it is ignored
  // altogether.
  struct Case {
    const char* path;
    const char* mapPath;
    int buttons;
  } cases[] = {{"@", "", 1}, {"@RACE.CMP", "RACE.CMP", 1}, {"RACE.CMP", "", 0}, {"", "", 0}};
  for (const Case& c : cases) {
    Set(slot::CompressorMapPath, c.path);
    // The host lives for the whole test and only counts upward, so each case has to start from
    // zero.
    host.mapButtonShown = 0;
    ASSERT_TRUE(SetUpPass()) << c.path;
    EXPECT_EQ(M().supercharger.ScMapPath, c.mapPath) << c.path;
    EXPECT_EQ(M().supercharger.Centrifugal.MapPath, c.mapPath) << c.path;
    EXPECT_EQ(host.mapButtonShown, c.buttons) << c.path;
  }
}

TEST_F(SetupTest, TurbineGroupsAndEfficiencies) {
  Set(slot::SuperchargerType, "3");
  Set(slot::TurboNozzleDiameter, "1.2");
  Set(slot::TurboStages, "0");
  Set(slot::TurboIslandCfm, "500");
  Set(slot::TurboSurgeCfm, "200");
  // The choice packs two settings: choice / 3 is the turbine group and choice % 3 picks the
  // efficiency. Choice "7" is group 2 with the middle efficiency, 0.7, or 0.8 under the old
  // calculation.
  struct Case {
    const char* choice;
    int group;
    double areaFactor, efficiency, oldEfficiency;
  } cases[] = {
      {"0", 0, 1, 0.65, 0.7},    {"1", 0, 1, 0.7, 0.8},    {"2", 0, 1, 0.55, 0.55},
      {"3", 1, 0.75, 0.65, 0.7}, {"4", 1, 0.75, 0.7, 0.8}, {"5", 1, 0.75, 0.55, 0.55},
      {"6", 2, 0.5, 0.65, 0.7},  {"7", 2, 0.5, 0.7, 0.8},  {"8", 2, 0.5, 0.55, 0.55},
  };
  for (const Case& c : cases) {
    Set(slot::TurboTurbineEff, c.choice);
    // Both calculation modes run for every choice, because the preference may change only the
    // efficiency; the group, the nozzle area and the flows must come out the same.
    for (int old : {0, 1}) {
      prefs.Prefs[kPrefOldCalcMatch] = old;
      ASSERT_TRUE(SetUpPass()) << c.choice;
      const SuperchargerValues& sc = M().supercharger;
      EXPECT_EQ(sc.TurbineGroup, c.group) << c.choice;
      // A 1.2 nozzle has an area of 0.7854 x 1.44 = 1.131, which the group scales to 0.848 for
      // group 1 and 0.565 for group 2.
      EXPECT_DOUBLE_EQ(sc.TurbineNozzleArea, 0.7854 * 1.44 * c.areaFactor) << c.choice;
      EXPECT_DOUBLE_EQ(sc.TurbineEfficiency, old ? c.oldEfficiency : c.efficiency) << c.choice;
      EXPECT_EQ(sc.Turbine.NozzleMode, c.group) << c.choice;
      EXPECT_DOUBLE_EQ(sc.Turbine.NozzleArea, sc.TurbineNozzleArea) << c.choice;
      EXPECT_DOUBLE_EQ(sc.TurboIslandFlow, 500) << c.choice;
      EXPECT_DOUBLE_EQ(sc.TurboSurgeFlow, 200) << c.choice;
    }
  }
}

TEST_F(SetupTest, SecondaryThrottlesAndRestriction) {
  ASSERT_TRUE(SetUpPass());
  // The shipped engine's secondaries open at 3000; its air cleaner is the
  // only restriction.
  EXPECT_DOUBLE_EQ(M().carb.SecondaryOpenRpm, 3000);
  EXPECT_LT(M().carb.RestrictionFlow, 100000);
}

}  // namespace
}  // namespace vm::testing
