#pragma once
// The exhaust system's flow rating, scaled from one number by the kind of
// system, and the collector's diameter from the pipes that enter it.
#include "calcmenus/compute_estimate.h"

namespace vm {

inline constexpr int kExhaustCfmCalculator = 16;
inline constexpr int kCollectorCalculator = 17;

void ComputeExhaustCfm(EstimateContext& context);
// Takes the last header section's inside diameter and the number of pipes
// that meet in one collector from the specs.
void PrefillCollector(EstimateContext& context);
void ComputeCollector(EstimateContext& context);

}  // namespace vm
