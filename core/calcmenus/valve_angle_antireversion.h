#pragma once
// The head's valve angle entry, which keeps the eight valve-geometry specs
// and shows each side's compound valve angle, and the anti-reversion
// calculator: how much less a port flows backwards than forwards.
#include "calcmenus/compute_estimate.h"

namespace vm {

inline constexpr int kValveAngleCalculator = 35;
inline constexpr int kAntiReversionCalculator = 5;

// The angle of a valve tilted by `primary` degrees one way and `canted`
// degrees the other, in degrees.
double CompoundValveAngle(double primary, double canted);

void PrefillValveAngles(EstimateContext& context);
void ComputeValveAngles(EstimateContext& context);
void PrefillAntiReversion(EstimateContext& context);
void ComputeAntiReversion(EstimateContext& context);

}  // namespace vm
