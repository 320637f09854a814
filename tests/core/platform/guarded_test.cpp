/*
 * Checks that a guarded assignment stores a result only if its calculation succeeds, otherwise
 * returning an error code and leaving the target alone, and that a trap carries on through several
 * such assignments.
 */
#include "platform/guarded.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace vm {
namespace {

double Divide(double a, double b) { return a / b; }

TEST(GuardedAssign, KeepsTheOldValueAndNamesTheError) {
  // Volatile operands are read at run time, so the compiler can't fold the failing arithmetic into
  // constants.
  volatile double zero = 0, minusOne = -1, huge = 1e308;
  struct Case { std::function<double()> f; int err; };
  const Case cases[] = {
      {[&] { return Divide(1, zero); }, kErrDivisionByZero},
      {[&] { return std::sqrt(static_cast<double>(minusOne)); }, kErrInvalidArgument},
      {[&] { return huge * 10; }, kErrOverflow},
      {[&] { return Divide(zero, zero); }, kErrInvalidArgument},
  };
  for (const auto& c : cases) {
    double target = 42;
    EXPECT_EQ(GuardedAssign(target, c.f), c.err);
    EXPECT_EQ(target, 42);
  }
  double target = 0;
  EXPECT_EQ(GuardedAssign(target, [] { return 2.5; }), kNoError);
  EXPECT_EQ(target, 2.5);
}

TEST(GuardedAssign, RefusesAValueTooBigForSinglePrecision) {
  float f = 1;
  // 1e60 fits a double but exceeds float's maximum of about 3.4e38, so only the narrowing
  // overflows.
  EXPECT_EQ(GuardedAssign(f, [] { return 1e60; }), kErrOverflow);
  EXPECT_EQ(f, 1);
}

TEST(ErrorTrap, RemembersTheFirstErrorAndGoesOn) {
  volatile double zero = 0;
  ErrorTrap trap;
  double a = 1, b = 2;
  trap.Set(a, [&] { return 1 / zero; });
  trap.Set(b, [] { return 5.0; });
  // The logarithm of -1 is the second failure: it raises count to 2 but leaves first at the
  // division by zero.
  trap.Set(a, [&] { return std::log(-1.0 + zero); });
  EXPECT_EQ(trap.first, kErrDivisionByZero);
  EXPECT_EQ(trap.count, 2);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 5);
}

}  // namespace
}  // namespace vm
