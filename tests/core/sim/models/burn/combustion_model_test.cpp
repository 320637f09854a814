/*
 * Runs the combustion model on one base engine, with each test changing a few inputs and checking
 * the burn duration, burn start, mixture quality or Wiebe law that comes back. The burn duration
 * and the Wiebe law go in as well as out, and some modes must hand them back unchanged.
 * Spark-ignition fuels, diesels, carburettor and plenum losses and the two arithmetic faults are
 * covered in turn.
 */
#include "sim/models/burn/combustion_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "sim/models/model_math.h"

namespace vm {
namespace {

// A carburetted 350 in3 V8 at 5000 RPM on pump gas.
struct CombustionFixture : ::testing::Test {
  // A flat table of 401 areas is long enough for the 260 degree intake opening below; the last
  // test shows that 10 entries are not.
  std::vector<float> flowAreas = std::vector<float>(401, 1.5f);
  CombustionInputs in;
  double duration = 40, start = -1, quality = -1;
  WiebeLaw wiebe;

  CombustionFixture() {
    in.BurnPressureSum = 18000;
    in.BurnTempSum = 60000;
    in.CycleResidualFraction = 0.07;
    in.IntakeFlowAreaTable = flowAreas;
    in.IntakeOpenDuration = 260;
    in.TrappedCharge = 0.002;
    in.CylinderDisplacement = 43.75;
    // Clearance is displacement / (CompressionRatio - 1), here 43.75 / 9 = 4.86, so it has to
    // change together with the ratio of 10 below.
    in.ClearanceVolume = 43.75 / 9;
    in.Bore = 4;
    in.Stroke = 3.48;
    in.CompressionRatio = 10;
    in.Rpm = 5000;
    in.PlenumVolume = 100;
    in.CylinderCount = 8;
    in.IntakePathVolume = 20;
    in.IntakeTempEstimate = 560;
    in.IntakePortArea = 3;
    in.SwirlFactor = 0.25;
    in.ChamberBurnAdjust = 0.7;
    in.CarbCfmInUse = 750;
    in.ManifoldCode = 2;
    in.IntakePortCount = 1;
    in.IntakeSupplyPressure = 14.7;
    in.IntakeSupplyTemp = 520;
    in.FuelOctaneInUse = 92;
  }
  void Run() { CalcCombustionModel(in, duration, start, quality, wiebe); }
  // Works on its own locals and starts from a duration of 40 each time, so results can be compared
  // with each other and the fixture's outputs stay as they were.
  double DurationWith(const CombustionInputs& inputs) {
    double d = 40, s = 0, q = 0;
    WiebeLaw w;
    CalcCombustionModel(inputs, d, s, q, w);
    return d;
  }
};

TEST_F(CombustionFixture, SparkCurveSettingTheBurn) {
  in.UseSparkCurve = 1;
  in.SparkSetsBurnRate = 1;
  in.SparkAdvance = 30;
  Run();
  EXPECT_DOUBLE_EQ(duration, 50);
  // Agrees with the spark rule of the next test: 30 - 0.1 * 50 = 25.
  EXPECT_DOUBLE_EQ(start, 25);
}

TEST_F(CombustionFixture, BurnStartFromTheSparkOrFromTheDuration) {
  Run();
  EXPECT_GT(duration, 20);
  EXPECT_LT(duration, 80);
  // Without a spark curve the start follows from the duration alone: a 40 degree burn would start
  // at 40 / 2 - 8 = 12.
  EXPECT_DOUBLE_EQ(start, duration / 2 - 8);
  in.UseSparkCurve = 1;
  in.SparkAdvance = 36;
  // Puts back the fixture's starting value, since the first run has overwritten it.
  duration = 40;
  Run();
  EXPECT_DOUBLE_EQ(start, 36 - 0.1 * duration);
}

TEST_F(CombustionFixture, NitrousAndNaturalGasFactors) {
  double base = DurationWith(in);
  CombustionInputs nitrous = in;
  nitrous.NitrousAirRatio = 0.2;
  // A nitrous to air ratio of 0.2 shortens the burn to exp(-0.2), about 0.82 of the base.
  EXPECT_NEAR(DurationWith(nitrous), base * std::exp(-0.2), 1e-12 * base);
  CombustionInputs propane = in, naturalGas = in;
  propane.FuelKind = 4;
  naturalGas.FuelKind = 6;
  EXPECT_NEAR(DurationWith(naturalGas), 1.2 * DurationWith(propane), 1e-12 * base);
}

TEST_F(CombustionFixture, EvaluationModeOneLeavesTheBurnAlone) {
  in.EvaluationMode = 1;
  // The start of 11 is not what the duration rule gives for 33 (8.5), so a recomputed start would
  // show up. Quality comes in as -1 and must still be calculated in this mode.
  duration = 33, start = 11;
  Run();
  EXPECT_EQ(duration, 33);
  EXPECT_EQ(start, 11);
  EXPECT_GE(quality, 0.05);
  EXPECT_LE(quality, 1);
}

TEST_F(CombustionFixture, DieselDurationsAndWiebeScale) {
  // Each fuel kind is tested on both sides of its speed limit. At the limit the duration is the
  // plain 70 or 80; just above it the expected values equal that base plus 0.003 * rpm, so kind 7
  // jumps from 70 to 70 + 6.003 at 2001 RPM.
  struct Case { int kind; double rpm, duration; };
  const Case cases[] = {{7, 2000, 70}, {7, 2001, 76.003}, {8, 2001, 76.003},
                        {9, 3000, 80}, {9, 3001, 89.003}, {10, 4000, 80}, {10, 4001, 92.003}};
  for (const Case& c : cases) {
    in.FuelKind = c.kind;
    in.Rpm = c.rpm;
    Run();
    EXPECT_NEAR(duration, c.duration, 1e-9) << c.kind << " " << c.rpm;
    EXPECT_NEAR(start, c.duration / 4, 1e-9);
    EXPECT_EQ(wiebe.WiebeEfficiency, 8);
    EXPECT_EQ(wiebe.WiebeExponent, 1);
    // The cumulative value reaches a quarter of the duration at the last even
    // crank degree of the burn, as the sin-squared law sums over 2-degree steps.
    int n = static_cast<int>(std::lround(duration));
    // An 89.003 degree burn rounds to 89, and its last even degree is 88.
    int k = n - n % 2;
    // The power of 2 is WiebeExponent + 1, with WiebeEfficiency 8 as the factor in front.
    double q = 1 - std::exp(-8 * std::pow(k / duration, 2));
    EXPECT_NEAR(wiebe.WiebeScale * q, duration / 4, 1e-9);
  }
}

TEST_F(CombustionFixture, SparkIgnitionLeavesTheWiebeLawAlone) {
  // Three distinct values that differ from the diesel's 8 and 1, so any write to the law would be
  // noticed.
  wiebe = {5, 6, 7};
  Run();
  EXPECT_EQ(wiebe.WiebeScale, 5);
  EXPECT_EQ(wiebe.WiebeEfficiency, 6);
  EXPECT_EQ(wiebe.WiebeExponent, 7);
}

TEST_F(CombustionFixture, FuelInjectionHasNoCarburettorLoss) {
  // A carburettor far too large for the engine weakens the signal...
  in.CarbCfmInUse = 50000;
  Run();
  double carbMode0 = quality;
  // Mode 1 serves as the reference without the carburettor loss; the same input in mode 0 must
  // come out lower.
  in.EvaluationMode = 1;
  Run();
  EXPECT_LT(carbMode0, quality);
  // ...injection does not care.
  in.FuelInjected = 1;
  // Back to mode 0, as the run above left mode 1 set and the comparison would otherwise be between
  // two equal runs.
  in.EvaluationMode = 0;
  Run();
  double injected = quality;
  in.EvaluationMode = 1;
  Run();
  EXPECT_DOUBLE_EQ(injected, quality);
}

TEST_F(CombustionFixture, LongResidenceTimeIsNoFault) {
  // At 500 RPM with a big plenum the fuel waits about 0.8 s.
  in.Rpm = 500;
  in.PlenumVolume = 1000;
  Run();
  EXPECT_EQ(quality, 0.05);  // no evaporation credit left: the floor
  // A single cylinder has no shared intake to wait in.
  in.CylinderCount = 1;
  // The speed stays at 500 RPM, so slow running by itself does not push the quality to its floor.
  in.PlenumVolume = 100;
  Run();
  EXPECT_GT(quality, 0.05);
}

TEST_F(CombustionFixture, ZeroCarburettorRatingIsAFault) {
  in.CarbCfmInUse = 0;
  // Caught by hand because the fault's code is checked as well as its type.
  try {
    Run();
    FAIL() << "no fault";
  } catch (const ArithmeticFault& fault) {
    EXPECT_EQ(fault.code, kErrDivisionByZero);
  }
}

TEST_F(CombustionFixture, IntakeTableTooShortIsAFault) {
  std::vector<float> shortTable(10, 1.5f);
  in.IntakeFlowAreaTable = shortTable;
  EXPECT_THROW(Run(), ArithmeticFault);
}

}  // namespace
}  // namespace vm
