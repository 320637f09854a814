#pragma once
// The discharge coefficient of a carburettor venturi, found from one
// measured air flow and pressure drop: the coefficient is stepped until
// the venturi's flow relation gives the measured drop for that flow.
#include <optional>

#include "calcmenus/compute_estimate.h"

namespace vm {

inline constexpr int kVenturiCalculator = 11;

// The coefficient that no flow through the venturi can reach: the flow is
// more than the venturi passes at all.
inline constexpr double kVenturiChoked = -0.999;
// The search gives up after this many passes; a coefficient that keeps
// stepping across its tolerance band never settles.
inline constexpr int kVenturiSearchLimit = 20000;

struct VenturiSearch {
  std::optional<double> coefficient;  // nothing when the search found none
  int passes = 0;
};

// The search for venturi diameter `inches`, air flow `cfm` and pressure
// drop `inchesOfWater`; nothing when any of them is 0.
VenturiSearch SearchVenturiCoefficient(double inches, double cfm, double inchesOfWater);

void ComputeVenturiCd(EstimateContext& context);

}  // namespace vm
