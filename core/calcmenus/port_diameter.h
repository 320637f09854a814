#pragma once
// The port and runner diameter calculator: the diameter of the circle
// whose area equals the real section of a head port, an intake runner or
// a header pipe, from its volume and length, its width, height and corner
// shape, its area, or a tube's outside diameter and wall.
#include "calcmenus/compute_estimate.h"

namespace vm {

inline constexpr int kPortDiameterCalculator = 3;
inline constexpr int kRunnerDiameterCalculator = 7;
inline constexpr int kHeaderDiameterCalculator = 14;

void PrefillPortDiameter(EstimateContext& context);
void ComputePortDiameter(EstimateContext& context);

}  // namespace vm
