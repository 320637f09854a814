#pragma once
// The air cleaner's CFM rating, from its element's size or from a flow
// measured at some pressure drop, and the carburettor's total throttle
// area, from its CFM rating or from its bores.
#include <string>

#include "calcmenus/compute_estimate.h"

namespace vm {

inline constexpr int kAirCleanerCalculator = 10;
inline constexpr int kCarbAreaCalculator = 29;

// The note shown while the carburettor area comes from the CFM rating.
extern const std::string kCarbAreaFromCfmNote;

// The effective throttle diameter, inches, of a carburettor rated at
// `cfm`: the curve the simulation uses to turn a rating into a bore area.
double ThrottleDiameterOfRating(double cfm);

void PrefillAirCleaner(EstimateContext& context);
void ComputeAirCleaner(EstimateContext& context);
// Keeps the description's note and takes the intake editor's CFM rating.
void PrefillCarbArea(EstimateContext& context);
void ComputeCarbArea(EstimateContext& context);

}  // namespace vm
