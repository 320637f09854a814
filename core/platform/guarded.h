#pragma once
// Arithmetic for the model code that must not stop on a bad value: a
// statement whose result is not a finite number is skipped, the target keeps
// its old value, and the error it raised is reported as the program's error
// numbers (5 invalid argument, 6 overflow, 11 division by zero).
#include <atomic>
#include <cfenv>
#include <cmath>
#include <type_traits>

namespace vm {

enum ErrorCode : int {
  kNoError = 0,
  kErrInvalidArgument = 5,
  kErrOverflow = 6,
  kErrSubscriptOutOfRange = 9,
  kErrDivisionByZero = 11,
};

// Raised by arithmetic that checks its operands itself (the models' checked
// division, roots and powers) with the error number of the fault; the
// guarded statements below catch it like a fault they detected.
struct ArithmeticFault {
  int code = kNoError;
};

// The floating-point exceptions that make a guarded statement fail.
inline constexpr int kFailingFloatFlags = FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW;

// Clearing the flags saves and restores the whole floating-point
// environment, and the simulation guards tens of millions of statements a
// run; the flags are almost always clear already, which is cheap to see.
inline void ClearFailingFloatFlags() {
  if (std::fetestexcept(kFailingFloatFlags)) std::feclearexcept(kFailingFloatFlags);
}

// Runs `compute`, classifies its floating-point exceptions and its result.
template <class F>
int GuardedValue(F&& compute, double& result) {
  constexpr int kFailing = kFailingFloatFlags;
  ClearFailingFloatFlags();
  double value = 0;
  try {
    value = compute();
  } catch (const ArithmeticFault& fault) {
    return fault.code;
  }
  int raised = std::fetestexcept(kFailing);
  if (std::isfinite(value) && raised == 0) {
    result = value;
    return kNoError;
  }
  if (raised & FE_DIVBYZERO) return kErrDivisionByZero;
  if (raised & FE_OVERFLOW) return kErrOverflow;
  if (raised & FE_INVALID) return kErrInvalidArgument;
  return std::isnan(value) ? kErrInvalidArgument : kErrOverflow;
}

// Assigns `compute()` to `target` only when it gives a finite number;
// returns the error number, 0 on success.
template <class T, class F>
int GuardedAssign(T& target, F&& compute) {
  double value = 0;
  int err = GuardedValue(compute, value);
  if (err == kNoError) {
    if constexpr (std::is_floating_point_v<T>) {
      if (!std::isfinite(static_cast<T>(value))) return kErrOverflow;  // too big for float
    }
    target = static_cast<T>(value);
  }
  return err;
}

// A hot block of guarded statements may run plainly and be checked once:
// started from finite values, a block that ends with no failing flag raised
// did what its statements one by one would have done, bit for bit. A block
// that ends with a flag up throws its plain results away and is replayed
// statement by statement, so the same values are skipped and the same
// errors reported.
class PlainBlockCheck {
 public:
  PlainBlockCheck() { ClearFailingFloatFlags(); }
  bool Clean() const { return std::fetestexcept(kFailingFloatFlags) == 0; }
};

// Set, every such block goes statement by statement straight away: the
// reference its plain run is compared with. One for the process: a way of
// running the guarded blocks that the comparisons switch on, not a value
// of any run.
inline std::atomic<bool>& AlwaysStatementByStatement() {
  static std::atomic<bool> always{false};
  return always;
}

// Keeps the first error of a run of guarded statements, as an error trap
// that resumes with the next statement remembers what went wrong.
struct ErrorTrap {
  int first = kNoError;
  int count = 0;
  template <class T, class F>
  bool Set(T& target, F&& compute) {
    int err = GuardedAssign(target, compute);
    if (err != kNoError) {
      if (first == kNoError) first = err;
      ++count;
      return false;
    }
    return true;
  }
};

}  // namespace vm
