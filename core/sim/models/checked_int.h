#pragma once
// A spec value rounded to a 16-bit whole number as the models keep their
// choice indexes and counts: halves go to the even neighbour, and a value
// that does not fit raises the overflow fault (error 6).
#include <cstdint>

#include "platform/number_forms.h"
#include "sim/models/model_math.h"

namespace vm {

inline int CheckedInt16(double value) {
  int16_t out = 0;
  if (ToInt16(value, out) != kNoError) RaiseArithmeticFault(kErrOverflow);
  return out;
}

// A value already made whole (floored, truncated or rounded by the caller)
// as an int: a value that is not finite or does not fit 32 bits raises the
// overflow fault instead of an undefined conversion.
inline int CheckedWhole(double whole) {
  int32_t out = 0;
  if (ToInt32(whole, out) != kNoError) RaiseArithmeticFault(kErrOverflow);
  return out;
}

}  // namespace vm
