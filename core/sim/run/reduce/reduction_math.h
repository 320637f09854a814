#pragma once
// Arithmetic of the result reduction. A statement that cannot be computed
// (a division by zero at RPM 0, a root of a negative number) leaves its
// value missing, and so does every statement that uses a missing value:
// the rows that depend on it are then written blank instead of showing a
// stale number, and the point is marked unreliable.
#include <optional>

#include "platform/guarded.h"

namespace vm::reduction {

// Power in hp from torque in ft lb at an RPM, and back: 33000 ft lb/min
// per hp over 2 pi, rounded as the shipped results were made with it.
inline constexpr double kTorqueRpmPerHp = 5252;
// Mean effective pressure in psi from torque in ft lb and displacement in
// in3 of a four-stroke engine: 4 pi x 12 in per ft, rounded likewise.
inline constexpr double kMepPsiPerTorquePerIn3 = 150.8;

using Maybe = std::optional<double>;

struct MissingValue {};

// The value of an input that may be missing; inside Try only.
inline double Need(const Maybe& value) {
  if (!value) throw MissingValue{};
  return *value;
}

// Runs one statement; nothing when it fails or uses a missing value.
template <class F>
Maybe Try(F&& compute) {
  try {
    double result = 0;
    if (GuardedValue(compute, result) == kNoError) return result;
  } catch (const MissingValue&) {
  }
  return std::nullopt;
}

}  // namespace vm::reduction
