#pragma once
// The compression ratio calculator: the swept volume of one cylinder over
// the space above the piston at top dead centre, from the chamber, the
// dome or dish, the deck clearance, the gasket and, on request, the gap
// around the piston top above its top ring.
#include "calcmenus/compute_estimate.h"

namespace vm {

inline constexpr int kCompressionRatioCalculator = 6;

void PrefillCompressionRatio(EstimateContext& context);
void ComputeCompressionRatio(EstimateContext& context);

}  // namespace vm
