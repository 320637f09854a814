/*
 * Checks the gas model's fits against worked values: gamma from temperature, then temperature and
 * pressure from density, specific energy and burned fraction. The energy is passed by reference,
 * so the tests also watch what comes back in the caller's variable. The last test covers the small
 * comparison and flux helpers.
 */
#include "sim/models/gas_properties.h"

#include <gtest/gtest.h>

namespace vm {
namespace {

const GasConstantTable kAir = {0, 2.872e6f, 2.872e6f};

TEST(GasGamma, QuadraticFitWhateverTheGas) {
  struct Case {
    double temperature, gamma;
  };
  for (const Case c : {Case{300, 1.37274}, Case{1000, 1.36112}, Case{2500, 1.32932}}) {
    EXPECT_NEAR(GetGamma(c.temperature, 0), c.gamma, 5e-6) << c.temperature;
    EXPECT_EQ(GetGamma(c.temperature, 0), GetGamma(c.temperature, 1));
  }
}

TEST(GasProperty, TemperatureFitsOfFreshBurnedAndBlendedGas) {
  struct Case {
    double specEnergy, burnedFraction, temperature;
  };
  const Case cases[] = {
      {2e9, 0, 261.051}, {2e9, 1, 230.051},     {8e9, 0, 1007.48},
      {8e9, 1, 868.350}, {2.3115e9, 0, 301.16}, {5e9, 0.5, 599.940},
  };
  for (const Case& c : cases) {
    // A copy, since the call can raise the energy it is given; above the floor it must come back
    // unchanged.
    double e = c.specEnergy;
    GasProperty gas = CalcGasProperty(1e-3, e, c.burnedFraction, kAir);
    EXPECT_NEAR(gas.Temperature, c.temperature, 5e-3) << c.specEnergy << " " << c.burnedFraction;
    EXPECT_DOUBLE_EQ(gas.Pressure, 1e-3 * 2.872e6 * gas.Temperature);
    EXPECT_EQ(e, c.specEnergy);
  }
}

TEST(GasProperty, BlendMixesTheGasConstantsToo) {
  // Half burned takes the mean of 2.8e6 and 3.0e6, hence the 2.9e6 below.
  const GasConstantTable distinct = {0, 2.8e6f, 3.0e6f};
  double e = 5e9;
  GasProperty gas = CalcGasProperty(1.0, e, 0.5, distinct);
  EXPECT_NEAR(gas.Pressure, 2.9e6 * gas.Temperature, 1e-6 * gas.Pressure);
}

TEST(GasProperty, RaisesTheCallersEnergyToTheFloor) {
  // A float here and a double below: either kind of caller variable must receive the floor of 1e7.
  float cellEnergy = 0;
  GasProperty gas = CalcGasProperty(1e-3, cellEnergy, 0, kAir);
  EXPECT_EQ(cellEnergy, 1e7f);
  EXPECT_NEAR(gas.Temperature, 1.32048, 1e-5);
  double negative = -5e8;
  CalcGasProperty(1e-3, negative, 1, kAir);
  EXPECT_EQ(negative, 1e7);
}

TEST(GasHelpers, MinMaxTiesAndUpwindFlux) {
  struct Tagged {
    double v;
    int tag;
    bool operator<(const Tagged& o) const { return v < o.v; }
    bool operator>(const Tagged& o) const { return v > o.v; }
  };
  // On a tie both helpers return the second argument, which only the tag can show.
  EXPECT_EQ(GetMinVar(Tagged{3, 1}, Tagged{3, 2}).tag, 2);
  EXPECT_EQ(GetMaxVar(Tagged{3, 1}, Tagged{3, 2}).tag, 2);
  EXPECT_EQ(GetMinVar(1.0, 2.0), 1.0);
  EXPECT_EQ(GetMaxVar(1.0, 2.0), 2.0);
  // A negative flow carries the first value (5 * -2), a positive one the second (7 * 2).
  EXPECT_EQ(UpwindFlux(5, 7, -2), -10);
  EXPECT_EQ(UpwindFlux(5, 7, 0), 0);
  EXPECT_EQ(UpwindFlux(5, 7, 2), 14);
}

}  // namespace
}  // namespace vm
