#include "sim/models/ducts/cell_math.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <random>

namespace vm {
namespace {

// Relative difference from the library's value, in units of DBL_EPSILON.
double Epsilons(double ours, double exact) {
  return exact == 0 ? std::fabs(ours) / DBL_EPSILON
                    : std::fabs(ours - exact) / std::fabs(exact) / DBL_EPSILON;
}

TEST(CellMath, TheLogarithmIsWithinAnEpsilonOfTheLibrarysEverywhere) {
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> exponent(-700, 700), nearOne(-0.35, 0.35);
  double worst = 0;
  for (int i = 0; i < 200000; ++i) {
    const double wide = std::exp(exponent(random));
    const double close = 1 + nearOne(random);  // where ln x is small and cancels
    if (close == 1) continue;
    worst = std::max({worst, Epsilons(CellLog(wide), std::log(wide)),
                      Epsilons(CellLog(close), std::log(close))});
  }
  EXPECT_LE(worst, 1.5);
  // The duct cells' own: Prandtl numbers and Reynolds numbers.
  for (double x : {0.68, 0.71, 0.74, 1e-6, 3.0, 1e3, 2.5e4, 7.3e5, 1.0, 2.0, 0.5, 0x1p-1030})
    EXPECT_LE(Epsilons(CellLog(x), std::log(x)), 1.5) << x;
}

TEST(CellMath, TheExponentialIsWithinTwoEpsilonsOfTheLibrarysOverItsRange) {
  std::mt19937_64 random(11);
  std::uniform_real_distribution<double> wide(-708, 709.7), small(-2, 2);
  double worst = 0;
  for (int i = 0; i < 200000; ++i) {
    const double a = wide(random), b = small(random);
    worst = std::max({worst, Epsilons(CellExp(a), std::exp(a)), Epsilons(CellExp(b), std::exp(b))});
  }
  EXPECT_LE(worst, 2.0);
}

TEST(CellMath, OutOfRangeValuesGiveWhatAPlainSubStepDetects) {
  // A plain sub-step finds a fault by the value it leaves: an overflow must
  // stay infinite and an invalid argument NaN, as the library's would.
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(CellExp(710), inf);
  EXPECT_EQ(CellExp(inf), inf);
  EXPECT_EQ(CellExp(-800), 0);
  EXPECT_EQ(CellExp(-inf), 0);
  EXPECT_TRUE(std::isnan(CellExp(nan)));
  EXPECT_EQ(CellExp(0), 1);
  EXPECT_EQ(CellLog(inf), inf);
  EXPECT_TRUE(std::isnan(CellLog(nan)));
  EXPECT_EQ(CellLog(1), 0);
  // Only a positive base has a logarithm to share.
  EXPECT_EQ(LogOfPositive(0), 0);
  EXPECT_EQ(LogOfPositive(-3), 0);
  EXPECT_TRUE(std::isfinite(CellExp(709.78)));
}

}  // namespace
}  // namespace vm
