#pragma once
// The supercharger editors' calculators: the belt ratio from two pulleys,
// a compressor's island flow in CFM from a mass flow and the air it refers
// to, a turbo stage's turbine nozzle diameter (from the compressor flow, or
// from the housing's nozzle area or its A/R and radius), and an
// intercooler's CFM rating from one measured flow and pressure drop.
#include "calcmenus/compute_estimate.h"

namespace vm {

inline constexpr int kRootsBeltCalculator = 40;
inline constexpr int kCentBeltCalculator = 41;
inline constexpr int kIslandCfmCalculator = 45;
inline constexpr int kNozzleDiameterCalculator = 46;
inline constexpr int kIntercoolerCalculator = 47;

void ComputeBeltRatio(EstimateContext& context);
void ComputeIslandCfm(EstimateContext& context);
// The island flow comes from the turbo editor's row of the stage, as it
// stands in the editor.
void PrefillNozzleDiameter(EstimateContext& context);
void ComputeNozzleDiameter(EstimateContext& context);
void ComputeIntercoolerCfm(EstimateContext& context);

}  // namespace vm
