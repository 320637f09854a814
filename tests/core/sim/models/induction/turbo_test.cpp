/*
 * Checks the turbine and compressor halves of the turbocharger model alone and then in the order a
 * wastegated match needs them. CalcTurbineFlow first gives the power of the full exhaust,
 * CalcTurbocharger turns that power into a pressure ratio and flags a reached limit, and a second
 * CalcTurbineFlow takes the compressor's power as its demand. TurbinePoint carries the wastegate
 * state into that second call and the result out of it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "sim/models/induction/turbocharger.h"

namespace vm {
namespace {

TurbineInputs Turbine(double area) {
  TurbineInputs in;
  in.NozzleArea = area;
  in.TurbineEff = 0.7;
  in.NozzleMode = 0;
  return in;
}

TurboInputs Compressor(double wastegateLimit) {
  TurboInputs in;
  in.IslandCfm = 450;
  in.IslandEff = 0.74;
  in.IslandPressureRatio = 2.0;
  // The surge test below repeats this 250 in its own surge line, so the two must change together.
  in.SurgeCfm = 250;
  in.WastegateLimit = wastegateLimit;
  return in;
}

TEST(Turbo, NozzleSolveStaysBetweenOneAndSeven) {
  // For g = 1.35 the critical ratio is about 0.537, so the nozzle chokes above an inlet to outlet
  // ratio of about 1.86.
  const double g = 1.35, critical = std::pow(2 / (g + 1), g / (g - 1));
  // A wide nozzle passes the flow below the critical ratio.
  double open = SolveNozzlePressureRatio(g, 640, 0.3, 1700, 15, 1, 3, 0);
  EXPECT_GT(open, 1);
  EXPECT_LT(open, 1 / critical);
  // A narrow one chokes and needs more than the critical ratio.
  double choked = SolveNozzlePressureRatio(g, 640, 0.5, 1700, 15, 1, 1.0, 0);
  EXPECT_GT(choked, 1 / critical);
  EXPECT_LT(choked, 7);
  // With an area of 0.01 the solve ends exactly on its upper bound of 7.
  EXPECT_EQ(SolveNozzlePressureRatio(g, 640, 0.5, 1700, 15, 1, 0.01, 0), 7);
}

TEST(Turbo, WithTheWastegateShutCompressorPowerEqualsTurbinePower) {
  TurbinePoint turbine;
  CalcTurbineFlow(Turbine(1.3), 1700, 15.5, 0.5, 0, turbine);
  ASSERT_EQ(turbine.Failure, 0);
  EXPECT_GT(turbine.TurbineInletPressure, 15.5);
  EXPECT_GT(turbine.TurbinePower, 0);
  EXPECT_LT(turbine.TurbineExitTemp, 1700);

  double wastegate = 0;
  TurboPoint point;
  CalcTurbocharger(Compressor(40), wastegate, 0.45, 540, 14.5, turbine.TurbinePower, 14.7, point);
  ASSERT_EQ(wastegate, 0);
  ASSERT_GT(point.PressureRatio, 1);
  // Works the power out again from the temperature rise: at this flow each degree takes 3600 x
  // 0.45 x 0.24 / 2544, about 0.153.
  double compressorPower = 3600 * 0.45 * 0.24 * (point.OutletTemp - 540) / 2544;
  EXPECT_NEAR(compressorPower / turbine.TurbinePower, 1, 0.015);
  // Ideal compression with a specific heat ratio of 1.4 gives the lowest possible outlet
  // temperature, about 658 at a pressure ratio of 2.
  EXPECT_GE(point.OutletTemp, 540 * std::pow(point.PressureRatio, 0.4 / 1.4));
}

TEST(Turbo, WastegateHoldsTheLimitAndBypassesPartOfTheExhaust) {
  TurbinePoint turbine;
  CalcTurbineFlow(Turbine(1.1), 1700, 15.5, 0.5, 0, turbine);
  double fullPower = turbine.TurbinePower;
  double fullBackPressure = turbine.TurbineInletPressure;

  double wastegate = 0;
  TurboPoint point;
  CalcTurbocharger(Compressor(5), wastegate, 0.45, 540, 14.5, fullPower, 14.7, point);
  ASSERT_EQ(wastegate, 1);
  EXPECT_NEAR(point.PressureRatio, (14.7 + 5) / 14.5, 1e-4);  // less the open intercooler's drop
  EXPECT_GT(point.CompressorPower, 0);
  EXPECT_LT(point.CompressorPower, fullPower);

  // The flag of 1 goes in as the state; on return the same field holds a value between 0 and 100.
  turbine.WastegateState = wastegate;
  CalcTurbineFlow(Turbine(1.1), 1700, 15.5, 0.5, point.CompressorPower, turbine);
  ASSERT_EQ(turbine.Failure, 0);
  EXPECT_GT(turbine.WastegateState, 0);
  EXPECT_LT(turbine.WastegateState, 100);
  EXPECT_NEAR(turbine.TurbinePower / point.CompressorPower, 1, 0.01);
  EXPECT_LT(turbine.TurbineInletPressure, fullBackPressure);
}

TEST(Turbo, ADemandBeyondTheFullExhaustShutsTheWastegate) {
  TurbinePoint full;
  CalcTurbineFlow(Turbine(1.1), 1700, 15.5, 0.5, 0, full);
  TurbinePoint turbine;
  turbine.WastegateState = 1;
  CalcTurbineFlow(Turbine(1.1), 1700, 15.5, 0.5, 1.2 * full.TurbinePower, turbine);
  ASSERT_EQ(turbine.Failure, 0);
  EXPECT_EQ(turbine.WastegateState, 0);
  EXPECT_GT(turbine.TurbinePower, 0);
  EXPECT_GT(turbine.TurbineInletPressure, 15.5);
}

TEST(Turbo, ANozzleTooSmallForTheFlowFailsThePoint) {
  TurbinePoint turbine;
  turbine.TurbinePower = 12;
  turbine.WastegateState = 1;
  CalcTurbineFlow(Turbine(0.01), 1700, 15.5, 0.5, 1e8, turbine);
  EXPECT_EQ(turbine.Failure, -1);
  // A failed solve must leave earlier results in place, here the 12 and the 1 set before the call.
  EXPECT_EQ(turbine.TurbinePower, 12);
  EXPECT_EQ(turbine.WastegateState, 1);
}

TEST(Turbo, SurgeMarginPositiveOnlyBelowTheSurgeLine) {
  for (double flow : {0.12, 0.6}) {
    double wastegate = 0;
    TurboPoint point;
    CalcTurbocharger(Compressor(40), wastegate, flow, 540, 14.5, 40 * flow, 14.7, point);
    ASSERT_GT(point.PressureRatio, 1);
    // Flow 0.12 comes to about 99 cfm and 0.6 to about 496, on either side of a surge line that is
    // 248.5 at a ratio of 2.
    double inletCfm = 14.7 * 60 * flow / 0.0764 / 14.5 * 540 / 520;
    double r = point.PressureRatio;
    // (the ratio returned is after the intercooler; the line used it before)
    double surgeLine = 250 * (1.31 * r - 1.17 - 0.114 * r * r);
    if (inletCfm < surgeLine * 0.95) {
      EXPECT_GT(point.SurgePercent, 0) << flow;
    } else if (inletCfm > surgeLine * 1.05) {
      EXPECT_EQ(point.SurgePercent, 0) << flow;
    } else {
      ADD_FAILURE() << "flow " << flow << " too near the surge line to tell";
    }
  }
}

}  // namespace
}  // namespace vm
