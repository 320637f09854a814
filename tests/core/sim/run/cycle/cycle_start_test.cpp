/*
 * Pins the formulas for the collector's pressure pulse, port friction, valve-train loss and burn
 * rate, together with the text of the efficiency list and the time-left caption. Expected values
 * are mostly spelled out as arithmetic, so a changed constant shows up as a failure. Several tests
 * edit one input struct between checks, so the order of those edits matters, and fields left unset
 * rely on their defaults.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "sim/run/cycle/collector_pulse.h"
#include "sim/run/driver/cycle_progress.h"
#include "sim/run/cycle/cycle_start_math.h"

namespace vm {
namespace {

// At 6000 RPM the crank turns 36000 degrees a second, so this wave time spans 96 degrees. Only the
// velocity index varies between callers, which leaves the lag as the one difference in where their
// pulses begin.
CollectorPulseInputs V8At6000(double velocityIndex) {
  CollectorPulseInputs in;
  in.Rpm = 6000;
  in.SystemLength = 32;
  in.ExhaustOpening = 50;
  in.ExhaustClosing = 90;
  in.WaveTime = 4 * 12.0 / 18000;
  in.VelocityIndex = velocityIndex;
  in.PulseInterval = 180;
  in.Stroke = 3.48;
  in.CollectorModel = 1;
  return in;
}

TEST(CycleStart, TheCollectorPulseLagIsCappedByTheEventAndTheTravelTime) {
  const double travel = 6 * 6000 * (32 / 15600.0);
  // A fast exhaust would lag the pulse past the middle of the event.
  const CollectorPulse fast = CollectorPulseAtCycleStart(V8At6000(2));
  // The event's middle is 70 and the travel about 73.8 degrees, so the cap is about 143.8. The
  // fast pulse then begins near 88.8, the uncapped slow one near 68.8.
  const double capped = 0.5 * (50 + 90) + travel;
  EXPECT_DOUBLE_EQ(fast.Period, 100);  // 96 raised to the least period
  EXPECT_NEAR(fast.Begin, capped - 100 + 45, 1e-9);
  const double centre = 50 + travel + capped + 180;
  const double halfWidth = 40 + 6000 * 3.48 * 0.0025;
  EXPECT_NEAR(fast.OverlapBump, 2.5 * 0.9 * std::cos(6.2832 * (360 - centre) / (4 * halfWidth)),
              1e-9);
  // A slow one is not capped.
  const CollectorPulse slow = CollectorPulseAtCycleStart(V8At6000(0));
  EXPECT_NEAR(slow.Begin, 50 + travel - 100 + 45, 1e-9);
}

TEST(CycleStart, TheCollectorWaveStartsAtItsBeginAndDecays) {
  const CollectorPulse pulse{100, 200, 0.9, 0};
  EXPECT_EQ(CollectorPulseAt(pulse, 100), 0);
  EXPECT_EQ(CollectorPulseAt(pulse, 50), 0);
  // One period after the begin the decay's base is 1 + 1 = 2, after two it is 3, and the exponent
  // grows as well: 0.9 falls to about 0.78, then 0.66.
  EXPECT_NEAR(CollectorPulseAt(pulse, 300), 0.9 * std::pow(2, -0.2), 1e-6);
  EXPECT_NEAR(CollectorPulseAt(pulse, 500), 0.9 * std::pow(3, -0.28), 1e-6);
}

TEST(CycleStart, FastAndSlowPortFlowsAddFriction) {
  EXPECT_DOUBLE_EQ(ExhaustLossIncrement(6, 100), 0.04);
  EXPECT_NEAR(ExhaustLossIncrement(4, 200), 0.00145 * 75, 1e-12);
  EXPECT_DOUBLE_EQ(ExhaustLossIncrement(4, 300), 0);
  EXPECT_NEAR(IntakeLossIncrement(6, 100, 1e6, 0.5), 0.15, 1e-12);
  EXPECT_NEAR(IntakeLossIncrement(0, 400, 1e6, 0.5), std::pow(0.2, 1.2), 1e-12);
  EXPECT_NEAR(IntakeLossIncrement(0, 100, 1.2e6, 0.5), 0.15, 1e-12);  // boost
}

TEST(CycleStart, PumpUpAndValveTossCostTheBurn) {
  ValveTrainLossInputs in;
  in.PumpUpActive = true;
  in.PumpUpRpm = 6000;
  in.Rpm = 7000;
  // Running 1000 RPM over the pump-up speed costs about 16 %. At 10000 RPM the same square would
  // exceed the whole burn, which is why the loss needs a ceiling.
  EXPECT_NEAR(ValveTrainLossFactor(in), 1 - 2 * std::pow(1000 / 3500.0, 2), 1e-12);
  in.Rpm = 10000;  // the loss is held at 60 %
  EXPECT_DOUBLE_EQ(ValveTrainLossFactor(in), 0.4);
  in.Rpm = 6000;  // not above the pump-up speed
  EXPECT_DOUBLE_EQ(ValveTrainLossFactor(in), 1);

  ValveTrainLossInputs toss;
  toss.Dynamics = true;
  toss.IntakeProfileType = 4;
  toss.ExhaustToss = 0.02;
  toss.ExhaustLobeLift = 0.5;
  toss.ExhaustRockerRatio = 1.5;
  toss.IntakeLobeLift = 0.5;
  toss.IntakeRockerRatio = 1.5;
  // Lobe lift times rocker ratio gives 0.75 of valve lift, and the toss counts as a share of it.
  // Exhaust toss weighs half as much as intake toss.
  EXPECT_NEAR(ValveTrainLossFactor(toss), 1 - 0.5 * 0.02 / 0.75 * 0.35, 1e-12);
  toss.IgnoreTossOfSolidLifters = true;
  EXPECT_DOUBLE_EQ(ValveTrainLossFactor(toss), 1);
  toss.IntakeProfileType = 2;  // hydraulic lifters lose more, and a percent more
  toss.IgnoreTossOfSolidLifters = false;
  toss.IntakeToss = 0.05;
  // The two valves' losses multiply rather than add: 0.99 * 0.95 * 0.99 is about 0.931.
  EXPECT_NEAR(ValveTrainLossFactor(toss),
              (1 - 0.5 * 0.02 / 0.75 * 0.75) * (1 - 0.05 / 0.75 * 0.75) * 0.99, 1e-12);
}

TEST(CycleStart, TheBurnReleasesTheFuelsHeatOverItsDuration) {
  BurnEnergyInputs in;
  in.BurnEfficiency = 0.9;
  in.FuelHeatValue = 4.4e11;
  in.Rpm = 6000;
  in.BurnDuration = 40;
  in.FuelAirDisplacement = 1;
  in.FuelAirRatio = 0.08;
  // Burning within 40 of the cycle's 720 degrees raises the rate 18 times over the cycle's
  // average.
  EXPECT_NEAR(BurnEnergyRate(in), 0.9 * 4.4e11 * 0.068 * 6000 * 720 / 2400 * (1 - 0.35 * 0.08),
              1e3);
  in.FuelAirDisplacement = 0.92;  // a gaseous fuel takes the air's room
  EXPECT_NEAR(BurnEnergyRate(in),
              0.9 * 4.4e11 * 0.068 * 6000 * 720 / 2400 * 0.92 * (1 - 0.35 * 0.08),
              1e3);
}

TEST(CycleStart, TheVolumetricEfficiencyListKeepsItsNewestValues) {
  EXPECT_NEAR(ApproxVolumetricEff(43.98 * 4.42e-5, 43.98, 14.7, 520, 0, 0), 100, 1e-9);
  std::string list;
  AppendVolumetricEff(list, 95.4);
  EXPECT_EQ(list, "  95");
  // Five new characters make 57, and the oldest three drop off the front to leave 54.
  list = std::string(52, 'x');
  AppendVolumetricEff(list, 101.6);
  EXPECT_EQ(list, std::string(49, 'x') + "  102");
}

TEST(CycleStart, TheChainsTimeLeftAlwaysShowsANumber) {
  struct Case {
    double minutes;
    const char* shown;
  };
  // One rounded decimal, with the zero before the point kept.
  for (const Case& c : {Case{0.04, "0.0"}, Case{0.44, "0.4"}, Case{12.36, "12.4"}}) {
    EXPECT_EQ(ChainTimeCaption(c.minutes),
              std::string("Chain Calculations:  Est Time Remaining = ") + c.shown + " minutes")
        << c.minutes;
  }
}

}  // namespace
}  // namespace vm
