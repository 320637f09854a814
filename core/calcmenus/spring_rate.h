#pragma once
// The valve spring calculator: the rate from two force-and-height points,
// and the force at the installed height as its second result. Heights are
// inches, or millimetres in millimetre mode; forces are pounds in both.
#include "calcmenus/compute_estimate.h"

namespace vm {

inline constexpr int kSpringRateCalculator = 34;

void ComputeSpringRate(EstimateContext& context);

}  // namespace vm
