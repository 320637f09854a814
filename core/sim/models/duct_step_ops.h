#pragma once
// The two ways the duct step's arithmetic runs. Checked, an operation that
// faults raises an ArithmeticFault and ends the numbered step it is in.
// Plain, it computes its result regardless and only notes whether the
// checked operation would have faulted, under exactly the same condition:
// a plain sub-step that noted no fault did what the checked one does, bit
// for bit, and one that did is undone and run checked.
#include <cfloat>
#include <cmath>

#include "sim/models/model_math.h"

namespace vm {

struct CheckedDuctOps {
  static float Single(double v) { return ToSingle(v); }
  static double Div(double n, double d) { return CheckedDiv(n, d); }
  static double Fin(double v) { return Finite(v); }
  static double Exp(double x) { return CheckedExp(x); }
  static double PowThreeHalves(double x) { return CheckedPowThreeHalves(x); }
  static double PowOfLog(double x, double logX, double y) { return CheckedPowOfLog(x, logX, y); }
};

class PlainDuctOps {
 public:
  bool Faulted() const { return faulted_; }
  void Fault() { faulted_ = true; }

  float Single(double v) {
    faulted_ |= !(std::fabs(v) <= static_cast<double>(FLT_MAX));
    return static_cast<float>(v);
  }
  double Div(double n, double d) { return Fin(n / d); }  // x / 0 is never finite
  double Fin(double v) {
    faulted_ |= !std::isfinite(v);
    return v;
  }
  double Exp(double x) { return Fin(std::exp(x)); }
  double PowThreeHalves(double x) {
    faulted_ |= x < 0;
    return x * std::sqrt(x);
  }
  double PowOfLog(double x, double logX, double y) {
    faulted_ |= !(x > 0);  // zero and negative bases take the checked replay
    return Fin(std::exp(y * logX));
  }

 private:
  bool faulted_ = false;
};

}  // namespace vm
