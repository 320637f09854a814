#pragma once
// Arithmetic of the simulation models. Every operation that can fault checks
// its operands itself and raises an ArithmeticFault with the program's error
// number (5 invalid argument, 6 overflow, 9 subscript out of range, 11
// division by zero): no floating-point flags are consulted and no infinity
// or NaN reaches a stored value. A model statement is written as a plain
// double expression of these operations whose result is stored last, so a
// statement that faults stores nothing and its target keeps the old value.
// Guarded statements (platform/guarded.h) and the duct step's numbered steps
// catch the fault; anywhere else it goes on to the calculation driver's
// handler.
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "platform/guarded.h"
#include "platform/number_forms.h"

namespace vm {

[[noreturn]] inline void RaiseArithmeticFault(int code) { throw ArithmeticFault{code}; }

// The standard description of an error number, as the error reports print it.
std::string_view ErrorDescription(int code);

// A double result that must be a number: infinity is an overflow, NaN an
// invalid argument.
inline double Finite(double value) {
  if (std::isnan(value)) RaiseArithmeticFault(kErrInvalidArgument);
  if (std::isinf(value)) RaiseArithmeticFault(kErrOverflow);
  return value;
}

inline double CheckedDiv(double numerator, double denominator) {
  if (denominator == 0) RaiseArithmeticFault(kErrDivisionByZero);
  return Finite(numerator / denominator);
}

inline double CheckedSqrt(double x) {
  if (x < 0) RaiseArithmeticFault(kErrInvalidArgument);
  return std::sqrt(x);
}

inline double CheckedLog(double x) {
  if (x <= 0) RaiseArithmeticFault(kErrInvalidArgument);
  return std::log(x);
}

inline double CheckedExp(double x) { return Finite(std::exp(x)); }

// x^y: a fractional power of a negative number is an invalid argument, a
// negative power of zero a division by zero.
inline double CheckedPow(double x, double y) {
  if (x < 0 && y != std::floor(y)) RaiseArithmeticFault(kErrInvalidArgument);
  if (x == 0 && y < 0) RaiseArithmeticFault(kErrDivisionByZero);
  return Finite(std::pow(x, y));
}

// x^1.5 as x sqrt(x): a negative x is an invalid argument, as for CheckedPow.
inline double CheckedPowThreeHalves(double x) {
  if (x < 0) RaiseArithmeticFault(kErrInvalidArgument);
  return x * std::sqrt(x);
}

// A value stored into single-precision state: beyond its range is an
// overflow.
inline float ToSingle(double value) {
  if (std::isnan(value)) RaiseArithmeticFault(kErrInvalidArgument);
  if (!(std::fabs(value) <= static_cast<double>(FLT_MAX))) RaiseArithmeticFault(kErrOverflow);
  return static_cast<float>(value);
}

// A whole number for 16-bit state, halves to the even neighbour: beyond
// -32768..32767 is an overflow.
inline int16_t ToInt16Checked(double value) {
  int16_t result = 0;
  if (ToInt16(value, result) != kNoError) RaiseArithmeticFault(kErrOverflow);
  return result;
}

// An index into a fixed array of `size` entries.
inline int CheckedIndex(int index, int size) {
  if (index < 0 || index >= size) RaiseArithmeticFault(kErrSubscriptOutOfRange);
  return index;
}

}  // namespace vm
