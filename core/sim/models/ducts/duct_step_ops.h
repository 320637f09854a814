#pragma once
// The two ways the duct step's arithmetic runs. Checked, an operation that
// faults raises an ArithmeticFault and ends the numbered step it is in.
// Plain, it computes the same result regardless, and a fault shows
// afterwards: a faulting operation leaves a value that is not a finite
// single in some array the sub-step writes, and the plain sub-step scans
// those arrays once at its end. Only what no scan
// could see is noted at once: a base whose power has no logarithm, and a
// value that is only compared, or that a later statement may replace. A
// plain sub-step that faulted is undone and run checked, which reports it.
#include <cfloat>
#include <cmath>

#include "sim/models/ducts/cell_math.h"
#include "sim/models/model_math.h"

namespace vm {

struct CheckedDuctOps {
  static float Single(double v) { return ToSingle(v); }
  static float Noted(double v) { return ToSingle(v); }
  static double Div(double n, double d) { return CheckedDiv(n, d); }
  static double Fin(double v) { return Finite(v); }
  static double Exp(double x) { return Finite(CellExp(x)); }
  static double PowThreeHalves(double x) { return CheckedPowThreeHalves(x); }
  // x^y as exp(y log x) with log x = `logX` from LogOfPositive; zero and
  // negative bases follow CheckedPow's rules.
  static double PowOfLog(double x, double logX, double y) {
    if (x > 0) return Finite(CellExp(y * logX));
    return CheckedPow(x, y);
  }
};

class PlainDuctOps {
 public:
  bool Faulted() const { return faulted_; }
  void Fault() { faulted_ = true; }

  // A value bound for the stored arrays; the scan at the end sees a fault.
  static float Single(double v) { return static_cast<float>(v); }
  // A single that the scan cannot see: only compared, or replaced later.
  // The largest single counts too, as a value that rounded down to it.
  float Noted(double v) {
    faulted_ |= !(std::fabs(v) < static_cast<double>(FLT_MAX));
    return static_cast<float>(v);
  }
  static double Div(double n, double d) { return n / d; }  // x / 0 is never finite
  static double Fin(double v) { return v; }
  static double Exp(double x) { return CellExp(x); }
  static double PowThreeHalves(double x) { return x * std::sqrt(x); }  // NaN below 0
  double PowOfLog(double x, double logX, double y) {
    faulted_ |= !(x > 0);  // zero and negative bases take the checked replay
    return CellExp(y * logX);
  }

 private:
  bool faulted_ = false;
};

}  // namespace vm
