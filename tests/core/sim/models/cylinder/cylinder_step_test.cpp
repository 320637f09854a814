#include "sim/models/cylinder/cylinder_step.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "sim/models/model_math.h"

namespace vm {
namespace {

constexpr double kR = 2.872e6;
constexpr double kPi = 3.14159265358979;

// Fresh-charge temperature of the gas fit at a specific energy, and back.
double FreshTemp(double e) {
  double u = e * 1e-9;
  return 132.056 * u - 0.76516 * u * u;
}
double FreshEnergy(double t) {
  return 1e9 * (132.056 - std::sqrt(132.056 * 132.056 - 4 * 0.76516 * t)) / (2 * 0.76516);
}

// Gas at rest in cell 1 of a duct, next to its valve.
void SetPort(DuctMeshes& ducts, int duct, double p, double t) {
  ducts.DuctCellPressure(1, duct) = static_cast<float>(p);
  ducts.DuctCellTemp(1, duct) = static_cast<float>(t);
  ducts.DuctCellDensity(1, duct) = static_cast<float>(p / (kR * t));
  ducts.DuctCellSpecEnergy(1, duct) = static_cast<float>(FreshEnergy(t));
  ducts.DuctCellSoundSpeed(1, duct) = 34000;
}

// One cylinder with its ports and the driver's sums.
struct CylinderRig {
  CylinderState cyl;
  CylinderStepInputs in;
  DuctMeshes ducts;
  ValveFlowFactors factors;
  double chargeMass = 0, heatLoss = 0;

  CylinderRig() {
    ducts.DuctGasConstant = {0, 2.872e6f, 2.872e6f};
    SetPort(ducts, kIntakeDuct, 1e6, 300);
    SetPort(ducts, kExhaustDuct, 1e6, 800);
    in.BurnStartAngle = in.BurnEndAngle = 1000;  // no burn
    in.TimeStep = 1e-5;
  }
  // Fresh charge at rest at pressure p and temperature t filling `volume`.
  void Fill(double volume, double p, double t) {
    double rho = p / (kR * t);
    cyl.CylMass = static_cast<float>(rho * volume);
    cyl.CylSpecEnergy = static_cast<float>(FreshEnergy(t));
    cyl.CylEnergy = cyl.CylSpecEnergy * cyl.CylMass;
    cyl.CylDensity = static_cast<float>(rho);
    cyl.CylPressure = static_cast<float>(p);
    cyl.CylTemp = static_cast<float>(t);
    cyl.BurnRateFactor = 1;
    cyl.ResidualFraction = 0;
    in.CylVolumeNow = in.CylVolumePrev = volume;
  }
  CylinderStepResults Step() {
    return StepCylinder(cyl, in, ducts, factors, chargeMass, heatLoss);
  }
  // Moves the piston from the current volume to `to` in `steps` sub-steps.
  void MoveTo(double to, int steps) {
    double from = in.CylVolumeNow;
    for (int k = 1; k <= steps; ++k) {
      in.CylVolumePrev = in.CylVolumeNow;
      in.CylVolumeNow = from + (to - from) * k / steps;
      Step();
    }
  }
};

struct CylinderFixture : ::testing::Test, CylinderRig {};

// de/dV = -R T(e) / V for a closed cylinder: the reference, by fine RK4 in ln V.
double IntegrateAdiabatic(double e, double v0, double v1) {
  const int n = 20000;
  double h = std::log(v1 / v0) / n;
  auto f = [](double energy) { return -kR * FreshTemp(energy); };
  for (int i = 0; i < n; ++i) {
    double k1 = f(e), k2 = f(e + h / 2 * k1), k3 = f(e + h / 2 * k2), k4 = f(e + h * k3);
    e += h / 6 * (k1 + 2 * k2 + 2 * k3 + k4);
  }
  return e;
}

TEST_F(CylinderFixture, ClosedCylinderCompressesAlongTheAdiabatOfTheFit) {
  const double v0 = 500;
  Fill(v0, 1e6, 300);
  float mass = cyl.CylMass;
  MoveTo(v0 / 10, 4000);

  double e1 = IntegrateAdiabatic(FreshEnergy(300), v0, v0 / 10);
  double t1 = FreshTemp(e1);
  double p1 = mass / (v0 / 10) * kR * t1;
  EXPECT_NEAR(p1 / 1e6, 23, 0.5);  // the reference itself: about 23 and 690 K
  EXPECT_NEAR(t1, 690, 10);
  EXPECT_NEAR(cyl.CylTemp, t1, 0.01 * t1);
  EXPECT_NEAR(cyl.CylPressure, p1, 0.01 * p1);
  EXPECT_EQ(cyl.CylMass, mass);

  // Expanded again it comes back to where it started.
  MoveTo(v0, 4000);
  EXPECT_NEAR(cyl.CylTemp, 300, 3);
  EXPECT_NEAR(cyl.CylPressure, 1e6, 1e4);
  EXPECT_EQ(cyl.CylMass, mass);
  EXPECT_EQ(cyl.ValveMassFlow[kIntakeValve], 0);
  EXPECT_EQ(cyl.ValveMassFlow[kExhaustValve], 0);
}

TEST_F(CylinderFixture, ShutValvesMoveNoMassAndShiftZerosIntoTheHistories) {
  Fill(400, 2e6, 700);
  cyl.ExhaustFlowHistory1 = 5, cyl.ExhaustFlowHistory2 = 7;
  cyl.IntakeFlowHistory1 = -3, cyl.IntakeFlowHistory2 = -4;
  CylinderStepResults r = Step();
  EXPECT_EQ(r.ExhaustStepMassLb, 0);
  EXPECT_EQ(r.IntakeStepMassLb, 0);
  EXPECT_EQ(cyl.ExhaustFlowHistory1, 0);
  EXPECT_EQ(cyl.ExhaustFlowHistory2, 5);
  EXPECT_EQ(cyl.IntakeFlowHistory1, 0);
  EXPECT_EQ(cyl.IntakeFlowHistory2, -3);
}

TEST_F(CylinderFixture, ConstantValveFlowSettlesAtTheSmoothingWeights) {
  // A sub-step too short to change the cylinder: the raw flows stay constant.
  in.TimeStep = 1e-14;
  in.ExhaustValveArea = 1;
  Fill(400, 3e6, 900);
  double raw = 0, h = 0;
  CalcValveFlow(kExhaustValve, 1, raw, h, PortGasAtValve(ducts, kExhaustDuct), cyl, factors);
  for (int i = 0; i < 80; ++i) Step();
  EXPECT_NEAR(cyl.ValveMassFlow[kExhaustValve] / raw, 0.3333 / 0.3334, 1e-5);

  in.ExhaustValveArea = 0;
  in.IntakeValveArea = 1;
  Fill(400, 0.5e6, 400);
  CalcValveFlow(kIntakeValve, 1, raw, h, PortGasAtValve(ducts, kIntakeDuct), cyl, factors);
  ASSERT_LT(raw, 0);
  for (int i = 0; i < 80; ++i) Step();
  EXPECT_NEAR(cyl.ValveMassFlow[kIntakeValve] / raw, 0.333 / 0.334, 1e-5);
}

TEST_F(CylinderFixture, MassFollowsTheSmoothedFlowsAndCountsTheCharge) {
  in.IntakeValveArea = 0.5;
  Fill(400, 0.6e6, 350);
  double before = cyl.CylMass;
  CylinderStepResults r = Step();
  double intake = cyl.ValveMassFlow[kIntakeValve];
  ASSERT_LT(intake, 0);
  EXPECT_NEAR(cyl.CylMass, before - in.TimeStep * intake, 1e-6 * before);
  EXPECT_NEAR(chargeMass, -in.TimeStep * intake, 1e-12);
  EXPECT_NEAR(r.IntakeStepMassLb, in.TimeStep * intake * 0.002205, 1e-15);

  // Gas pushed back into the intake port takes charge away again.
  double charge = chargeMass;
  Fill(400, 2e6, 600);
  cyl.IntakeFlowHistory1 = cyl.IntakeFlowHistory2 = 0;
  Step();
  EXPECT_LT(chargeMass, charge);
}

TEST_F(CylinderFixture, EachValveSeesItsOwnDuct) {
  in.TimeStep = 1e-14;
  in.ExhaustValveArea = in.IntakeValveArea = 1;
  Fill(400, 1e6, 500);
  SetPort(ducts, kExhaustDuct, 2e6, 800);
  SetPort(ducts, kIntakeDuct, 0.5e6, 300);
  Step();
  EXPECT_LT(cyl.ValveMassFlow[kExhaustValve], 0);  // in from the exhaust port
  EXPECT_GT(cyl.ValveMassFlow[kIntakeValve], 0);   // out into the intake port

  ducts.DuctNodeVelocity(1, kIntakeDuct) = -3000;
  ducts.DuctNodeVelocity(2, kIntakeDuct) = -5000;
  PortGas port = PortGasAtValve(ducts, kIntakeDuct);
  EXPECT_EQ(port.Pressure, 0.5e6);
  EXPECT_EQ((port.Velocity1 + port.Velocity2) * 0.5, -4000);
}

TEST_F(CylinderFixture, FreshChargeLeavingThroughTheExhaustIsCounted) {
  in.ExhaustValveArea = 0.5;
  Fill(400, 2e6, 600);
  cyl.ResidualFraction = 0.25;
  Step();
  double out = cyl.ValveMassFlow[kExhaustValve];
  ASSERT_GT(out, 0);
  EXPECT_NEAR(cyl.ShortCircuitMass, 0.75 * out * in.TimeStep, 1e-6 * out * in.TimeStep);

  cyl.ResidualFraction = 1;  // nothing fresh in the cylinder yet
  float before = cyl.ShortCircuitMass;
  Step();
  EXPECT_EQ(cyl.ShortCircuitMass, before);
}

// Burned-gas temperature of the gas fit at a specific energy.
double BurnedTemp(double e) {
  const double u = e * 1e-9;
  return 117.255 * u - 1.1234 * u * u + 0.004311 * u * u * u;
}

// The gas's temperature comes from the fresh-charge and burned-gas fits
// blended by the residual fraction plus the share the burn law has burned:
// at 23e9 erg/g fresh charge is at about 2630 K, burned gas about 2155 K.
TEST_F(CylinderFixture, TheGasTakesTheFitOfWhatHasBurned) {
  const double e = 23e9;
  const struct {
    int fuelKind;
    double residual;
    double crankAngle;  // the burn runs from 700 to 760
    double burned;      // the share of burned gas it must give
  } cases[] = {
      {0, 0.0, 690, 0.0},   // fresh charge before the burn
      {0, 0.1, 690, 0.1},   // the residual gas alone
      {0, 0.1, 730, 0.55},  // half of the sin-squared burn done
      {0, 0.1, 760, 1.0},   // burn over
      {0, 1.0, 200, 1.0},   // exhaust stroke: all burned gas
      {7, 0.0, 700, 0.0},   // the Wiebe burn just starting
      {7, 0.0, 800, 1.0},   // and over
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "kind " << c.fuelKind << " at " << c.crankAngle);
    CylinderRig f;
    f.Fill(400, 2e6, 900);
    f.cyl.CylEnergy = static_cast<float>(e * f.cyl.CylMass);
    f.cyl.ResidualFraction = static_cast<float>(c.residual);
    f.cyl.Wiebe = {1, 6.9, 2};
    f.in.FuelKind = c.fuelKind;
    f.in.BurnStartAngle = 700, f.in.BurnEndAngle = 760;
    f.in.BurnAngleScale = c.fuelKind == 0 ? kPi / 60 : 1.0 / 60;
    f.in.CrankAngle = c.crankAngle;
    f.in.BurnHeatScale = 0;  // no heat: only the fit changes
    f.Step();
    const double fresh = FreshTemp(f.cyl.CylSpecEnergy), burned = BurnedTemp(f.cyl.CylSpecEnergy);
    EXPECT_NEAR(f.cyl.CylTemp, fresh + c.burned * (burned - fresh), 0.5);
    EXPECT_NEAR(f.cyl.CylPressure, f.cyl.CylDensity * kR * f.cyl.CylTemp, 1e-6 * f.cyl.CylPressure);
  }
  EXPECT_NEAR(FreshTemp(e), 2632, 2);
  EXPECT_NEAR(BurnedTemp(e), 2155, 2);
}

TEST_F(CylinderFixture, WallHeatLeavesTheGas) {
  Fill(400, 2e6, 900);
  cyl.CylHeatCoeff = 0.5, cyl.CylHeatCoeffReduced = 0.25;
  in.WallHeatArea = 300, in.WallTemp = 400;
  in.BoreHeatArea = 80, in.BoreSurfaceTemp = 500;
  double rate = 0.5 * 300 * (900 - 400) + 0.25 * 80 * (900 - 500);
  float energy = cyl.CylEnergy;
  CylinderStepResults r = Step();
  EXPECT_NEAR(r.WallHeatRate, rate, 1e-3);
  EXPECT_NEAR(heatLoss, rate * in.TimeStep, 1e-9);
  EXPECT_NEAR(cyl.CylEnergy, energy - rate * in.TimeStep, 1e-6 * energy);
}

// Runs the burn over 2-degree crank steps with `subSteps` sub-steps each
// and a total heat scale of 1 per crank step; returns the heat released and
// the rates seen.
struct BurnRun {
  double heat;
  std::vector<double> rates;  // per crank step
};

BurnRun RunBurn(CylinderRig& f, double start, double duration, int subSteps) {
  f.Fill(400, 2e6, 900);
  f.chargeMass = 1;
  f.in.BurnStartAngle = start;
  f.in.BurnEndAngle = start + duration;
  f.in.TimeStep = 1.0 / subSteps;
  f.in.BurnHeatScale = 1;
  BurnRun run{0, {}};
  for (double c = start - 10; c <= start + duration + 10; c += 2) {
    f.in.CrankAngle = c;
    for (int s = 0; s < subSteps; ++s) f.Step();
    run.rates.push_back(f.cyl.BurnRate);
  }
  run.heat = f.cyl.HeatReleased;
  return run;
}

TEST_F(CylinderFixture, SinSquaredBurnSumsToAQuarterOfItsDuration) {
  const double duration = 40;
  in.FuelKind = 0;
  in.BurnAngleScale = kPi / duration;
  BurnRun run = RunBurn(*this, 700, duration, 1);
  EXPECT_NEAR(run.heat, duration / 4, 1e-4);
  // Steps: 5 before the burn, the start, ..., the end and 5 after.
  EXPECT_EQ(run.rates[4], 0);           // 2 degrees before the start
  EXPECT_EQ(run.rates[5], 0);           // at the start, sin 0
  EXPECT_NEAR(run.rates[15], 1, 1e-6);  // half way
  EXPECT_EQ(run.rates[25], 0);          // at the end: outside the burn
  EXPECT_EQ(run.rates.back(), 0);
}

TEST_F(CylinderFixture, WiebeBurnSumsToAQuarterOfItsDurationWhateverTheSubSteps) {
  const double duration = 70;
  in.FuelKind = 7;
  in.BurnAngleScale = 1 / duration;
  cyl.Wiebe = {duration / (4 * (1 - std::exp(-8.0))), 8, 1};
  for (int subSteps : {1, 3}) {
    CylinderRig f;
    f.in = in;
    f.cyl.Wiebe = cyl.Wiebe;
    BurnRun run = RunBurn(f, 690, duration, subSteps);
    EXPECT_NEAR(run.heat, duration / 4, 0.001 * duration / 4) << subSteps;
    for (double rate : run.rates) EXPECT_GE(rate, 0);
    EXPECT_EQ(run.rates[5], 0);  // the first burn step adds nothing
    EXPECT_EQ(run.rates.back(), 0);
  }
}

// A rough cycle with both valves working against steady ports; the cylinder
// starts below the intake port's pressure, so gas flows from the first step.
std::vector<float> RunCycle(CylinderRig& f) {
  f.in.FuelKind = 0;
  f.in.BurnStartAngle = 340, f.in.BurnEndAngle = 400, f.in.BurnAngleScale = kPi / 60;
  f.in.BurnHeatScale = 2e9;
  f.chargeMass = 0;
  f.heatLoss = 0;
  std::vector<float> trace;
  for (int c = 0; c < 720; c += 2) {
    f.in.CrankAngle = c;
    f.in.ExhaustValveArea = (c > 500 && c < 740) ? 2.0 : 0;
    f.in.IntakeValveArea = (c < 220 || c > 700) ? 2.5 : 0;
    double v = 300 + 250 * (1 - std::cos(c * kPi / 360 * 2));
    for (int s = 0; s < 3; ++s) {
      f.in.CylVolumePrev = f.in.CylVolumeNow;
      f.in.CylVolumeNow = v;
      f.Step();
    }
    trace.push_back(f.cyl.CylPressure);
  }
  trace.push_back(f.cyl.HeatReleased);
  return trace;
}

TEST_F(CylinderFixture, TheSameRunTwiceGivesTheSameNumbersAfterAReset) {
  Fill(300, 0.8e6, 300);
  std::vector<float> first = RunCycle(*this);

  // The driver's start of run: reset, then its own start state.
  cyl.Reset();
  Fill(300, 0.8e6, 300);
  EXPECT_EQ(RunCycle(*this), first);

  // Without the reset the smoothing histories of the last run leak in.
  Fill(300, 0.8e6, 300);
  cyl.HeatReleased = 0;
  EXPECT_NE(RunCycle(*this), first);
}

TEST_F(CylinderFixture, ZeroVolumeIsAFault) {
  Fill(400, 1e6, 300);
  in.CylVolumeNow = 0;
  try {
    Step();
    FAIL() << "no fault";
  } catch (const ArithmeticFault& fault) {
    EXPECT_EQ(fault.code, kErrDivisionByZero);
  }
}

}  // namespace
}  // namespace vm
