#pragma once
// The logarithm and the exponential of the duct cells' heat transfer and
// friction, written without branches or library calls so that the cell
// loops that take them run in vectors. Both stay within about one unit in
// the last place of the exact value; the library's own, called once a cell,
// were an eighth of a calculation.
#include <bit>
#include <cstdint>
#include <limits>

namespace vm {

namespace cell_math {

// ln 2 in two parts: the first has 21 significant bits, so its product with
// any exponent of a double is exact.
inline constexpr double kLn2High = 0x1.62e42p-1;
inline constexpr double kLn2Low = 0x1.fdf473de6af28p-22;
inline constexpr double kLog2E = 0x1.71547652b82fep+0;
// Adding 1.5 x 2^52 rounds a double below 2^51 in size to an integer and
// leaves that integer in the low bits of the sum.
inline constexpr double kRoundingShift = 0x1.8p52;

// The series' coefficients, highest power first, for Horner's rule: 2 / (2j + 1)
// of s^2j for j = 10 down to 1 (ln), 1 / j! of r^j for j = 13 down to 0 (exp).
inline constexpr int kLogTerms = 10;
inline constexpr double kLogSeries[kLogTerms] = {2.0 / 21, 2.0 / 19, 2.0 / 17, 2.0 / 15, 2.0 / 13,
                                                 2.0 / 11, 2.0 / 9,  2.0 / 7,  2.0 / 5,  2.0 / 3};
inline constexpr int kExpTerms = 14;
inline constexpr double kExpSeries[kExpTerms] = {1 / 6227020800.0,
                                                 1 / 479001600.0,
                                                 1 / 39916800.0,
                                                 1 / 3628800.0,
                                                 1 / 362880.0,
                                                 1 / 40320.0,
                                                 1 / 5040.0,
                                                 1 / 720.0,
                                                 1 / 120.0,
                                                 1 / 24.0,
                                                 1 / 6.0,
                                                 1 / 2.0,
                                                 1.0,
                                                 1.0};

// An exponent field as a double, exactly.
inline double FieldAsDouble(std::uint64_t field) {
  return std::bit_cast<double>(0x4330000000000000ULL | field) - 0x1p52;
}

}  // namespace cell_math

// ln x for x > 0, infinity included; NaN for NaN. x = 2^k m with m between
// sqrt(1/2) and sqrt(2), f = m - 1 and s = f / (2 + f):
// ln m = 2 atanh s = f - f^2/2 + s (f^2/2 + R), R = sum over j of 2 s^2j / (2j + 1).
// |s| < 0.172, so ten terms of R leave less than 1e-18.
inline double CellLog(double x) {
  using namespace cell_math;
  // Every value is formed before any is chosen, so that each choice is
  // between two values at hand and a loop taking this runs in vectors.
  const bool subnormal = x < 0x1p-1022;
  const double raised = x * 0x1p54;
  const double scaled = subnormal ? raised : x;
  // Moving sqrt(1/2) to the bottom of the exponent's range lets the exponent
  // field carry k directly.
  const std::uint64_t moved = std::bit_cast<std::uint64_t>(scaled) + 0x00095f619980c433ULL;
  const double k = FieldAsDouble(moved >> 52) - (subnormal ? 1023 + 54 : 1023);
  const double m = std::bit_cast<double>((moved & 0x000fffffffffffffULL) + 0x3fe6a09e667f3bcdULL);
  const double f = m - 1;
  const double s = f / (2 + f);
  const double z = s * s;
  double sum = kLogSeries[0];
  for (int j = 1; j < kLogTerms; ++j) sum = kLogSeries[j] + z * sum;
  const double r = z * sum;
  const double halfSquare = 0.5 * f * f;
  const double lnM = f - (halfSquare - s * (halfSquare + r));
  const double result = k * kLn2High + (lnM + k * kLn2Low);
  // Infinity and NaN pass as they came.
  return scaled - scaled == 0 ? result : scaled;
}

// e^x; infinity above the largest double, 0 below e^-708 (the cells need no
// subnormal), NaN for NaN. x = k ln 2 + r with |r| <= ln 2 / 2, whose
// series to r^13 leaves less than 1e-17.
inline double CellExp(double x) {
  using namespace cell_math;
  constexpr double kHighest = 709.782712893384;  // ln of the largest double
  constexpr double kLowest = -708.0;
  // Held inside the range first, so the integer arithmetic cannot overflow.
  const double held = x > kHighest ? kHighest : (x < kLowest ? kLowest : x);
  const double shifted = held * kLog2E + kRoundingShift;
  const double k = shifted - kRoundingShift;
  const double r = (held - k * kLn2High) - k * kLn2Low;
  double p = kExpSeries[0];
  for (int j = 1; j < kExpTerms; ++j) p = kExpSeries[j] + r * p;
  // 2^(k - 1), then twice that: k reaches 1024 next to the largest double.
  const std::uint64_t kBits =
      std::bit_cast<std::uint64_t>(shifted) - std::bit_cast<std::uint64_t>(kRoundingShift);
  const double halfScale = std::bit_cast<double>((kBits + 1022) << 52);
  const double result = p * halfScale * 2;
  const double ranged =
      x > kHighest ? std::numeric_limits<double>::infinity() : (x < kLowest ? 0.0 : result);
  return x != x ? x : ranged;
}

// The logarithm of a base that several powers share; only a positive base
// has one, and the powers do not read it for any other.
inline double LogOfPositive(double x) {
  const double log = CellLog(x);
  return x > 0 ? log : 0;
}

}  // namespace vm
