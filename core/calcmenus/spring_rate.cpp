#include "calcmenus/spring_rate.h"

#include <cmath>

#include "platform/number_forms.h"

namespace vm {

namespace {

// One decimal for small values, whole pounds above.
std::string SpringText(double value) {
  return FormatMask(value, std::abs(value) < 100 ? "####.0" : "#####");
}

}  // namespace

void ComputeSpringRate(EstimateContext& context) {
  CalcForm& form = context.form;
  const double toInches = context.units.LengthToInches;
  double seated = form.RowValue(1);
  const double installed = form.RowValue(2) * toInches;
  const double second = form.RowValue(3);
  const double secondHeight = form.RowValue(4) * toInches;
  double rate = 0;
  // Two points at one height give no rate, and no seated force with it.
  if (installed == secondHeight) {
    seated = 0;
  } else {
    rate = (second - seated) / (installed - secondHeight);
  }
  bool complete = true;
  for (int k = 1; k <= 4; ++k) complete = complete && !form.RowEmpty(k);
  form.SetOutput(0, complete ? SpringText(rate) : "");
  form.SetOutput(1, SpringText(seated));
}

}  // namespace vm
