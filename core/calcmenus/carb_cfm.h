#pragma once
// The carburettor's total CFM rating, estimated from its throttle bores
// (optionally held back by its venturis) or scaled from one flow bench
// reading to the rating pressure of 1.5 in of mercury.
#include "calcmenus/compute_estimate.h"

namespace vm {

inline constexpr int kCarbCfmCalculator = 9;
inline constexpr int kCarbFlowBenchCalculator = 22;

// The flow of one throttle bore of diameter `inches`, CFM at 20.4 in of
// water, held to what a plain orifice of that size could pass.
double ThrottleBoreFlow(double inches);

// Narrows the type row's label so that its long choice list fits.
void PrefillCarbCfm(EstimateContext& context);
void ComputeCarbCfm(EstimateContext& context);
void ComputeCarbFlowBench(EstimateContext& context);

}  // namespace vm
