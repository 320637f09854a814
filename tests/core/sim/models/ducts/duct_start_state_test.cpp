/*
 * Checks the two duct start-up calculations against hand-computable gas numbers. One half fills in
 * the reservoir pressure, temperature and gas constant and reads back the derived end state; the
 * other builds one-cell ducts and checks their sound speeds and the time step limit these allow.
 */
#include "sim/models/ducts/duct_start_state.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/sim/models/ducts/duct_fixture.h"
#include "sim/models/model_math.h"

namespace vm {
namespace {

TEST(DuctEndState, ReservoirsOfFreshAndBurnedGas) {
  auto s = std::make_unique<DuctMeshes>();
  s->DuctGasConstant = {0, 2.872e6f, 2.872e6f};
  s->DuctStartPressure = {0, 1e6f, 1e6f};
  s->DuctStartTemp = {0, 300, 750};
  SetDuctEndState(*s);
  struct Case {
    int duct;
    double gamma, density, energy;
  };
  // Density is P / (R T), for duct 1 1e6 / (2.872e6 * 300) = 1.160631e-3; energy is R T / (gamma -
  // 1) = 8.616e8 / 0.372744 = 2.3115e9.
  for (const Case c :
       {Case{1, 1.372744, 1.160631e-3, 2.311507e9}, Case{2, 1.365505, 4.642526e-4, 5.893215e9}}) {
    EXPECT_NEAR(s->DuctStartGamma[c.duct], c.gamma, 1e-6) << c.duct;
    EXPECT_NEAR(s->DuctStartDensity[c.duct], c.density, c.density * 1e-6) << c.duct;
    EXPECT_NEAR(s->DuctStartEnergy[c.duct], c.energy, c.energy * 1e-6) << c.duct;
  }
}

TEST(DuctEndState, ZeroTemperatureGoesToTheDriver) {
  auto s = std::make_unique<DuctMeshes>();
  s->DuctGasConstant = {0, 2.872e6f, 2.872e6f};
  s->DuctStartPressure = {0, 1e6f, 1e6f};
  try {
    // The start temperatures were never set, and the fault must reach the caller instead of being
    // handled inside.
    SetDuctEndState(*s);
    FAIL() << "no fault";
  } catch (const ArithmeticFault& fault) {
    EXPECT_EQ(fault.code, kErrDivisionByZero);
  }
}

// One cell per duct at 1e6 dyn/cm2 and 300 K.
std::unique_ptr<DuctMeshes> OneCellDucts(double length, double meanVelocity) {
  auto s = std::make_unique<DuctMeshes>();
  for (int d = 1; d <= 2; ++d) {
    s->DuctCellCount[d] = 1;
    s->DuctCellPressure(1, d) = 1e6f;
    s->DuctCellTemp(1, d) = 300;
    s->DuctCellDensity(1, d) = 1.160631e-3f;
    s->DuctCellLength(1, d) = static_cast<float>(length);
    s->DuctNodeVelocity(1, d) = static_cast<float>(meanVelocity - 500);
    s->DuctNodeVelocity(2, d) = static_cast<float>(meanVelocity + 500);
  }
  // The second duct's cell is longer, so the first one sets the limit.
  s->DuctCellLength(1, 2) = static_cast<float>(2 * length);
  return s;
}

TEST(DuctStableStep, SoundSpeedAndCourantLimit) {
  struct Case {
    double meanVelocity, limit;
  };
  // The limit is factor * length / sqrt(c^2 + u^2): 0.4 * 2 / 34391.2 = 2.32617e-5 at rest, and
  // 0.8 / 35815.6 = 2.23366e-5 at a mean of 10000 cm/s.
  for (const Case c : {Case{0, 2.32617e-5}, Case{10000, 2.23366e-5}}) {
    auto s = OneCellDucts(2, c.meanVelocity);
    s->CourantFactor = 0.4f;
    double limit = 1;
    CalcSoundSpeedAndStepLimit(*s, limit);
    // The node velocities straddle the mean by 500 cm/s: only their mean counts.
    EXPECT_NEAR(limit, c.limit, c.limit * 2e-5) << c.meanVelocity;
    EXPECT_NEAR(s->DuctCellSoundSpeed(1, 1), 34391.2, 0.1);
    // Entry 2 lies one past the duct's single cell and must repeat the last cell's value.
    EXPECT_EQ(s->DuctCellSoundSpeed(2, 1), s->DuctCellSoundSpeed(1, 1));
    EXPECT_NEAR(s->DuctCellGamma(1, 1), 1.37274, 5e-6);
  }
}

TEST(DuctStableStep, NoCourantFactorKeepsTheStepButRefreshesSoundSpeeds) {
  // CourantFactor stays unset here, so the caller's limit must come back exactly.
  auto s = OneCellDucts(2, 0);
  double limit = 3e-5;
  CalcSoundSpeedAndStepLimit(*s, limit);
  EXPECT_EQ(limit, 3e-5);
  EXPECT_NEAR(s->DuctCellSoundSpeed(1, 2), 34391.2, 0.1);
}

}  // namespace
}  // namespace vm
