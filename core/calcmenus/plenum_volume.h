#pragma once
// The intake plenum's volume, from its length and cross-section or as a
// share of the engine's displacement.
#include "calcmenus/compute_estimate.h"

namespace vm {

inline constexpr int kPlenumCalculator = 12;

// Puts the engine's displacement into the note, hidden until the share
// method is chosen.
void PrefillPlenumVolume(EstimateContext& context);
void ComputePlenumVolume(EstimateContext& context);

}  // namespace vm
