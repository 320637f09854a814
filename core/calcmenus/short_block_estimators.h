#pragma once
// The short block's calculators: the bearing friction coefficient, the
// rotating inertia of the engine with up to two discs, and the bore or the
// stroke that gives a wanted displacement.
#include "calcmenus/compute_estimate.h"

namespace vm {

inline constexpr int kBearingCoefCalculator = 1;
inline constexpr int kInertiaCalculator = 2;
inline constexpr int kBoreCalculator = 61;
inline constexpr int kStrokeCalculator = 62;

void PrefillBearingCoef(EstimateContext& context);
void ComputeBearingCoef(EstimateContext& context);
void PrefillInertia(EstimateContext& context);
void ComputeInertia(EstimateContext& context);
// Both the bore and the stroke calculator.
void PrefillBoreStroke(EstimateContext& context);
void ComputeBoreStroke(EstimateContext& context);

}  // namespace vm
