#pragma once
// The two burn laws as functions of how far into the burn a crank angle is,
// in each law's own measure (0..pi for the sin-squared law of spark
// ignition, 0..1 for the Wiebe law of diesels): the rate at which the charge
// releases its heat and the share of it burned so far. The cylinder sub-step
// calls them; the duration and start come from the combustion model.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "sim/models/burn/wiebe_law.h"
#include "sim/models/model_math.h"

namespace vm {

// The sin-squared law's heat-release rate at x, in the range 0..1.
inline double SinSquaredRate(double x) {
  double s = std::sin(x);
  return s * s;
}

// The sin-squared law's burned share at x: the integral of sin² over 0..x,
// over its value at pi.
inline double SinSquaredBurnedShare(double x) {
  return std::clamp((x - std::sin(x) * std::cos(x)) / std::numbers::pi, 0.0, 1.0);
}

// The Wiebe law's cumulative value at x, before its scale.
inline double WiebeBurned(const WiebeLaw& w, double x) {
  return 1 - CheckedExp(-w.WiebeEfficiency * CheckedPow(x, w.WiebeExponent + 1));
}

// The Wiebe law's burned share at x: its cumulative value over the value at
// the end of the burn, 1 when that is no positive number.
inline double WiebeBurnedShare(const WiebeLaw& w, double x) {
  const double whole = WiebeBurned(w, 1);
  if (!(whole > 0)) return 1;
  return std::clamp(WiebeBurned(w, x) / whole, 0.0, 1.0);
}

}  // namespace vm
