/*
 * Checks the Roots blower from its stored choices to its operating point. The set-up turns the
 * spec indexes into numbers; the calculation then solves for the pressure ratio that goes with the
 * engine's charge, within a boost limit. Because the charge itself grows with the boost, the tests
 * of running points repeat the calculation over several cycles. The intercooler's pressure drop,
 * which lowers the resulting ratio, is also tested alone.
 */
#include "sim/models/induction/roots_supercharger.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/engine_data.h"
#include "engine/spec_slots.h"
#include "sim/models/induction/intercooler_drop.h"

namespace vm {
namespace {

// The values go through the text specs, so the inputs are the ones the set-up derives. Leakage
// index 4 means 0.5 and friction index 2 means 0, which gives a friction of 0.5 + 1 * 2.0 = 2.5.
RootsInputs SixSeventyOne() {
  EngineData engine;
  engine.SpecStore[slot::RootsDisplacement] = "411";
  engine.SpecStore[slot::RootsLeakage] = " 4";
  engine.SpecStore[slot::RootsFriction] = " 2";
  engine.SpecStore[slot::RootsBeltRatio] = "1.1";
  engine.SpecStore[slot::RootsThermalEff] = " 1";
  engine.SpecStore[slot::RootsCount] = " 0";
  RootsInputs in;
  SetupRootsSupercharger(engine, in);
  return in;
}

// Air per cylinder per cycle of a 350 cubic inch V8 breathing at the
// blower's outlet density.
double Charge(double ratio) { return 43.75 * 0.0000442 * 0.95 * ratio; }

TEST(RootsSupercharger, SetupReadsTheChoiceIndexes) {
  struct Case {
    const char* thermal;
    double eff;
    const char* leakage;
    double leak;
    const char* friction;
    double f;
  };
  const Case cases[] = {
      {"0", 0.55, "0", 2.5, "2", 0},
      {"1", 0.75, "4", 0.5, "0", 3},
      {"2", 0.4, "5", 0.1, "1", 1},
      {"3", 0.5, "6", 0, "4", -3},
  };
  for (const Case& c : cases) {
    EngineData engine;
    engine.SpecStore[slot::RootsThermalEff] = c.thermal;
    engine.SpecStore[slot::RootsLeakage] = c.leakage;
    engine.SpecStore[slot::RootsFriction] = c.friction;
    engine.SpecStore[slot::RootsDisplacement] = "100";
    engine.SpecStore[slot::RootsCount] = "1";
    engine.SpecStore[slot::RootsIntercoolerEff] = "10";
    RootsInputs in;
    SetupRootsSupercharger(engine, in);
    EXPECT_DOUBLE_EQ(in.ThermalEff, c.eff) << c.thermal;
    EXPECT_DOUBLE_EQ(in.Leakage, c.leak) << c.leakage;
    // Friction grows as leakage falls. In the second row a leakage of 0.5 and a factor of 3 give
    // 0.5 + 1.6 * 2.0 = 3.7.
    EXPECT_DOUBLE_EQ(in.Friction, 0.5 + (1 + 0.2 * c.f) * (2.5 - c.leak)) << c.friction;
    EXPECT_EQ(in.BlowerCount, 2);
    // Count index 1 means two blowers, which double the displacement of 100.
    EXPECT_DOUBLE_EQ(in.Displacement, 200);
    EXPECT_DOUBLE_EQ(in.IntercoolerEffect, 0.5);
  }
}

// The engine's demand follows the boost, as it does from cycle to cycle.
RootsPoint Settle(const RootsInputs& in, double rpm, double maxBoost) {
  RootsPoint point;
  for (int cycle = 0; cycle < 12; ++cycle) {
    // A new point has a ratio of 0, which would mean no charge at all, so the first cycle takes it
    // as 1.
    double charge = Charge(point.PressureRatio == 0 ? 1 : point.PressureRatio);
    EXPECT_TRUE(
        CalcRootsSupercharger(in, rpm, 530, maxBoost, 14.7, 14.5, 8, charge, 100000, point));
  }
  return point;
}

// A positive-displacement blower moves nearly the same volume every turn, so
// its boost hardly changes with engine speed.
TEST(RootsSupercharger, NearlyConstantBoostAcrossTheSpeedRange) {
  RootsInputs in = SixSeventyOne();
  double low = Settle(in, 3000, 40).PressureRatio;
  for (double rpm : {4000.0, 5000.0, 6000.0, 7000.0}) {
    RootsPoint point = Settle(in, rpm, 40);
    EXPECT_GT(point.PressureRatio, 1.2) << rpm;
    EXPECT_NEAR(point.PressureRatio / low, 1, 0.1) << rpm;
    EXPECT_GT(point.BlowerVolEff, 0.85);
    EXPECT_LE(point.BlowerVolEff, 0.95);
  }
}

TEST(RootsSupercharger, BoostLimitPinsTheRatio) {
  RootsInputs in = SixSeventyOne();
  RootsPoint point = Settle(in, 6000, 6);
  // The highest outlet pressure over the inlet's: 20.7 / 14.5 = 1.428.
  double limit = (14.7 + 6) / 14.5;
  EXPECT_NEAR(point.PressureRatio, limit, 1e-4);  // less only the open intercooler's drop
  EXPECT_LE(point.PressureRatio, limit);
}

TEST(RootsSupercharger, OutletIsNeverCoolerThanAnIsentropicCompression) {
  for (const char* thermal : {"0", "1", "3", "6", "9"}) {
    EngineData engine;
    engine.SpecStore[slot::RootsDisplacement] = "411";
    engine.SpecStore[slot::RootsBeltRatio] = "1.5";
    engine.SpecStore[slot::RootsThermalEff] = thermal;
    engine.SpecStore[slot::RootsLeakage] = "4";
    RootsInputs in;
    SetupRootsSupercharger(engine, in);
    for (double rpm : {2000.0, 5500.0, 8000.0}) {
      RootsPoint point = Settle(in, rpm, 40);
      // The lowest outlet temperature this ratio allows from a 530 R inlet; anything cooler would
      // mean an efficiency above 1.
      double isentropic = 530 * std::pow(point.PressureRatio, 0.4 / 1.4);
      EXPECT_GE(point.OutletTemp, isentropic) << thermal << " " << rpm;
      EXPECT_GE(point.AdiabaticEff, 0);
      EXPECT_LE(point.AdiabaticEff, 1);
      EXPECT_GT(point.DrivePower, 0);
    }
  }
}

TEST(RootsSupercharger, ASolveThatDoesNotSettleSaysSo) {
  RootsInputs in = SixSeventyOne();
  in.Displacement = 5;  // far too small for the engine
  RootsPoint point;
  // The point is written even though the call fails, so a caller has to look at the return value:
  // the ratio alone does not tell.
  EXPECT_FALSE(CalcRootsSupercharger(in, 6000, 530, 40, 14.7, 14.5, 8, Charge(1), 100000, point));
  EXPECT_NEAR(point.PressureRatio, 0.9, 1e-4);  // less the open intercooler's drop
}

TEST(IntercoolerDrop, OpenCoolerCostsNothingASmallOneNeverBelowSevenTenths) {
  double ratio = 1.8;
  ApplyIntercoolerPressureDrop(100000, 0.6, 650, ratio, 14.7);
  EXPECT_NEAR(ratio, 1.8, 1e-5);
  double outletPressure = 14.7 * 1.8;
  // The flow at the outlet's pressure and temperature: 0.6 lb/s at 26.46 psi and 650 R is about
  // 327 CFM. A cooler rated at just that flow loses 0.735 psi, so the ratio falls to 25.725 / 14.7
  // = 1.75.
  double cfm = (14.7 * 60 * 0.6 / 0.0764) / outletPressure * 650 / 520;
  // The ratio is changed in place, so it goes back to 1.8 before each call.
  ratio = 1.8;
  ApplyIntercoolerPressureDrop(cfm, 0.6, 650, ratio, 14.7);
  EXPECT_NEAR(ratio, (outletPressure - 0.735) / 14.7, 1e-12);
  ratio = 1.8;
  ApplyIntercoolerPressureDrop(50, 0.6, 650, ratio, 14.7);
  EXPECT_DOUBLE_EQ(ratio, 0.7);
}

}  // namespace
}  // namespace vm
