/*
 * Finds a venturi's discharge coefficient by trial, starting at 0.7 and moving in steps of 0.001
 * until the computed pressure drop is within 1 percent of the measured one. The form shows the
 * coefficient, the choked value, or nothing if the search fails.
 */
#include "calcmenus/venturi_cd.h"

#include <cmath>

#include "platform/number_forms.h"

namespace vm {

namespace {

constexpr int kDiameterRow = 1;
constexpr int kFlowRow = 2;
constexpr int kDropRow = 3;

constexpr double kStep = 0.001;

}  // namespace

VenturiSearch SearchVenturiCoefficient(double inches, double cfm, double inchesOfWater) {
  VenturiSearch search;
  const double area = inches * inches * 0.7854;  // sq in
  const double massFlow = cfm * 0.0764 / 60;     // lb/s of standard air
  const double drop = inchesOfWater * 0.036;     // psi
  if (area == 0 || massFlow == 0 || drop == 0) return search;
  double c = 0.7;
  while (search.passes < kVenturiSearchLimit) {
    ++search.passes;
    if (c <= 0) return search;
    // The flow as a share of the most that passes at coefficient `c`.
    const double t = std::fabs(massFlow / (c * area * 0.34325));
    if (t >= 1) {
      search.coefficient = kVenturiChoked;
      return search;
    }
    const double ratio = 0.687 * t * 0.705 / (0.705 + 0.295 * (1 - t * t * t));
    const double pressure = 14.7 * ratio * ratio;
    if (std::fabs(1 - pressure / drop) < 0.01) {
      search.coefficient = c;
      return search;
    }
    // A larger coefficient lowers `t` and with it the computed drop, so a drop that is too high
    // calls for a step up.
    c += pressure > drop ? kStep : -kStep;
  }
  return search;
}

void ComputeVenturiCd(EstimateContext& context) {
  CalcForm& form = context.form;
  const VenturiSearch search = SearchVenturiCoefficient(
      form.RowValue(kDiameterRow), form.RowValue(kFlowRow), form.RowValue(kDropRow));
  form.SetOutput(0, search.coefficient ? FormatMask(*search.coefficient, "#.000") : "");
}

}  // namespace vm
