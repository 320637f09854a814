#pragma once
// The air meter and restrictor plate calculators: the flow rating of a
// restriction in a fuel-injected intake, from a flow test or from its bore
// and kind. The air meter is rated at 3 inches of water, the restrictor at
// 20.4.
#include "calcmenus/compute_estimate.h"

namespace vm {

inline constexpr int kAirMeterCalculator = 42;
inline constexpr int kRestrictorCalculator = 43;

// Both calculators set the method list a little above its label.
void PrefillAirMeterRestrictor(EstimateContext& context);
// Both calculators; the bore in inches and in millimetres are kept in step.
void ComputeAirMeterRestrictor(EstimateContext& context);

}  // namespace vm
