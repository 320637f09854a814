/*
 * Checks gas flow through an orifice against the isentropic formulas, then the valve flow built on
 * it. CalcChokedOrSubsonicFlow gets the upstream state and a direction sign; CalcValveFlow chooses
 * the upstream side from cylinder and port, and returns mass flow and enthalpy flow, positive out
 * of the cylinder. ValveFixture holds both gas states, which a test sets with SetCylinder and
 * SetPort before calling Flow. Units are CGS, so 1e6 is about one atmosphere.
 */
#include "sim/models/valves/valve_flow.h"

#include <gtest/gtest.h>

#include <cmath>

#include "sim/models/gas_properties.h"
#include "sim/models/model_math.h"

namespace vm {
namespace {

constexpr double kR = 2.872e6;  // erg/(g K)

// Textbook isentropic orifice flow from stagnation pressure and temperature.
double TextbookFlow(double p0, double t0, double pDown, double area) {
  double g = GetGamma(t0, 0);
  double r = pDown / p0;
  // Critical pressure ratio, about 0.53 for a gamma of 1.4. Below it the flow is sonic at the
  // throat and the formula no longer contains r.
  double rc = std::pow(2 / (g + 1), g / (g - 1));
  double base = area * p0 / std::sqrt(kR * t0);
  if (r < rc) return base * std::sqrt(g) * std::pow(2 / (g + 1), (g + 1) / (2 * (g - 1)));
  return base * std::sqrt(2 * g / (g - 1) * (std::pow(r, 2 / g) - std::pow(r, (g + 1) / g)));
}

double Orifice(double p0, double t0, double pDown, double area, int marker = 0, double k = 1) {
  // Density comes from the ideal gas law, so pressure, density and temperature agree with each
  // other. A marker of 1 brings in the exhaust factor k; the defaults leave it out.
  return CalcChokedOrSubsonicFlow(p0, p0 / (kR * t0), pDown, t0, area, +1, marker, k);
}

TEST(OrificeFlow, MatchesTheTextbookOnBothBranches) {
  struct Case { double p0, t0, pDown; };
  const Case cases[] = {
      {2e6, 300, 1.5e6},  // subsonic
      {1e6, 900, 0.95e6}, // barely flowing
      {5e6, 1500, 1e6},   // choked
      {3e6, 600, 0.1e6},  // deeply choked
  };
  for (const Case& c : cases) {
    double expected = TextbookFlow(c.p0, c.t0, c.pDown, 4.0);
    EXPECT_NEAR(Orifice(c.p0, c.t0, c.pDown, 4.0), expected, 1e-9 * expected)
        << c.p0 << " " << c.pDown;
  }
}

TEST(OrificeFlow, ChokedFlowDoesNotDependOnTheDownstreamPressure) {
  // Ratios of 0.2 and 0.1 both lie below the critical one.
  EXPECT_DOUBLE_EQ(Orifice(5e6, 1200, 1e6, 2), Orifice(5e6, 1200, 0.5e6, 2));
}

TEST(OrificeFlow, ContinuousAtTheCriticalRatio) {
  double g = GetGamma(800, 0);
  double rc = std::pow(2 / (g + 1), g / (g - 1));
  // The two ratios sit a billionth either side of the switch, so a gap between the branches would
  // show up as a jump.
  double below = Orifice(2e6, 800, 2e6 * rc * (1 - 1e-9), 3);
  double above = Orifice(2e6, 800, 2e6 * rc * (1 + 1e-9), 3);
  EXPECT_NEAR(below, above, 1e-6 * below);
}

TEST(OrificeFlow, ZeroAtEqualPressuresAndSignedByDirection) {
  EXPECT_EQ(Orifice(1e6, 300, 1e6, 5), 0);
  double forward = CalcChokedOrSubsonicFlow(2e6, 2e6 / (kR * 300), 1e6, 300, 5, +1, 0, 1);
  double backward = CalcChokedOrSubsonicFlow(2e6, 2e6 / (kR * 300), 1e6, 300, 5, -1, 0, 1);
  EXPECT_GT(forward, 0);
  EXPECT_EQ(backward, -forward);
}

TEST(OrificeFlow, ExhaustFactorGrowsAsTheRatioFalls) {
  // r^(1 - K): none for K = 1; for K = 1.2 it rises as r falls, choked or not.
  for (double pDown : {1.5e6, 0.5e6, 0.2e6}) {
    double plain = Orifice(2e6, 900, pDown, 3);
    double r = pDown / 2e6;
    EXPECT_DOUBLE_EQ(Orifice(2e6, 900, pDown, 3, 1, 1.0), plain);
    // For pDown = 0.5e6, r is 0.25 and the factor is 0.25^-0.2, about 1.32; for 1.5e6 it is about
    // 1.06.
    EXPECT_NEAR(Orifice(2e6, 900, pDown, 3, 1, 1.2), plain * std::pow(r, -0.2), 1e-9 * plain);
  }
}

TEST(OrificeFlow, ZeroUpstreamPressureIsAFault) {
  // Catching by hand lets the test look at the fault's code as well as its type.
  try {
    CalcChokedOrSubsonicFlow(0, 1e-3, 1e6, 300, 1, +1, 0, 1);
    FAIL() << "no fault";
  } catch (const ArithmeticFault& fault) {
    EXPECT_EQ(fault.code, kErrDivisionByZero);
  }
}

// A cylinder and a port at rest, both fresh air.
struct ValveFixture : ::testing::Test {
  CylinderState cyl;
  PortGas port;
  // The first two factors differ from each other and from 1, so using the wrong one, or none,
  // changes the result.
  ValveFlowFactors factors{0.8, 0.6, 1.0};

  void SetCylinder(double p, double t) {
    cyl.CylPressure = static_cast<float>(p);
    cyl.CylTemp = static_cast<float>(t);
    cyl.CylDensity = static_cast<float>(p / (kR * t));
    // Different from the port's 2.5e9, so the enthalpy check can tell which side's gas was
    // carried.
    cyl.CylSpecEnergy = 3e9f;
  }
  void SetPort(double p, double t, double u = 0) {
    port.Pressure = p;
    port.Temp = t;
    port.Density = p / (kR * t);
    port.SpecEnergy = 2.5e9;
    port.SoundSpeed = std::sqrt(GetGamma(t, 0) * kR * t);
    port.Velocity1 = port.Velocity2 = u;
  }
  double Flow(int valve, double area = 2, double* enthalpy = nullptr) {
    // Starting at 99 proves that a shut valve's zeros are really written.
    double m = 99, h = 99;
    CalcValveFlow(valve, area, m, h, port, cyl, factors);
    if (enthalpy) *enthalpy = h;
    return m;
  }
};

TEST_F(ValveFixture, ShutValveGivesNothingWhateverThePressures) {
  SetCylinder(5e6, 1500);
  SetPort(1e6, 700);
  double h = 1;
  EXPECT_EQ(Flow(kExhaustValve, 0, &h), 0);
  EXPECT_EQ(h, 0);
  EXPECT_EQ(Flow(kIntakeValve, -1, &h), 0);
  EXPECT_EQ(h, 0);
}

TEST_F(ValveFixture, OnlyBackwardFlowsAreHeldBack) {
  double cylP = 2e6, cylT = 900, portP = 1e6, portT = 400;
  SetCylinder(cylP, cylT);
  SetPort(portP, portT);
  double out = Orifice(cylP, cylT, portP, 2);
  // The cylinder state is single precision.
  EXPECT_NEAR(Flow(kExhaustValve), out, 1e-6 * out);                            // forward
  // Gas leaving the cylinder runs backward through the intake valve, so the intake factor cuts it;
  // the exhaust valve passes the same flow whole.
  EXPECT_NEAR(Flow(kIntakeValve), out * factors.IntakeFlowFactor, 1e-6 * out);  // backward

  SetCylinder(portP, cylT);
  SetPort(cylP, portT);
  // The port is now upstream, so its temperature sets the flow, and inflow is negative.
  double in = Orifice(cylP, portT, portP, 2);
  EXPECT_NEAR(Flow(kIntakeValve), -in, 1e-6 * in);  // forward
  EXPECT_NEAR(Flow(kExhaustValve), -in * factors.ExhaustFlowFactor, 1e-6 * in);  // backward
}

TEST_F(ValveFixture, EnthalpyFlowCarriesTheUpstreamGas) {
  SetCylinder(2e6, 900);
  SetPort(1e6, 400);
  double h = 0;
  double m = Flow(kExhaustValve, 2, &h);
  // Enthalpy per gram is specific energy plus pressure over density. It takes the sign of m, which
  // is why the tolerance uses the absolute value.
  EXPECT_NEAR(h, m * (cyl.CylSpecEnergy + cyl.CylPressure / cyl.CylDensity), 1e-6 * std::abs(h));

  SetCylinder(1e6, 900);
  SetPort(2e6, 400);
  m = Flow(kIntakeValve, 2, &h);
  EXPECT_LT(m, 0);
  EXPECT_NEAR(h, m * (port.SpecEnergy + port.Pressure / port.Density), 1e-6 * std::abs(h));
}

TEST_F(ValveFixture, PortGasRunningAtTheValveDrivesFlowIn) {
  // The port's static pressure is a little below the cylinder's, but gas
  // running toward the valve raises it above.
  SetCylinder(1.0e6, 350);
  // Negative velocity runs toward the valve. Sound speed at 320 K is about 35900 cm/s, so 8000 is
  // Mach 0.22; bringing the gas to rest raises 0.99e6 by about 3.5 percent to 1.025e6, above the
  // cylinder's 1.0e6.
  SetPort(0.99e6, 320, -8000);
  EXPECT_LT(Flow(kIntakeValve), 0);
  // Gas running away from the valve keeps its static state: flow goes out.
  SetPort(0.99e6, 320, 8000);
  EXPECT_GT(Flow(kIntakeValve), 0);
}

}  // namespace
}  // namespace vm
