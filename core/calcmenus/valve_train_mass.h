#pragma once
// The valve-train dynamics calculators of masses and stiffness: the
// effective valve mass, with a share of the retainer side and of the
// rocker arm; the rocker arm's stiffness from a load and its deflection;
// the effective lifter mass. Masses are grams in both unit sets.
#include "calcmenus/compute_estimate.h"

namespace vm {

inline constexpr int kValveMassCalculator = 30;
inline constexpr int kRockerStiffnessCalculator = 31;
inline constexpr int kLifterMassCalculator = 32;

// The dynamics editor's "Valve Train Type" list of a side is item 7 x side;
// the type at this position has no rocker arm to count.
inline constexpr int kNoRockerValveTrainType = 1;

void ComputeValveMass(EstimateContext& context);
void ComputeRockerStiffness(EstimateContext& context);
void ComputeLifterMass(EstimateContext& context);

}  // namespace vm
