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

void PrefillBearingCoef(CalcContext& context);
void ComputeBearingCoef(CalcContext& context);
void PrefillInertia(CalcContext& context);
void ComputeInertia(CalcContext& context);
// Both the bore and the stroke calculator.
void PrefillBoreStroke(CalcContext& context);
void ComputeBoreStroke(CalcContext& context);

}  // namespace vm
