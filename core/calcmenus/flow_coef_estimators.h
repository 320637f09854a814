#pragma once
// The flow coefficient calculators: a head's single flow coefficient
// fitted through one to three flow-bench points, and an intake runner's or
// header pipe's own coefficient from one point measured without and with
// it on the head. Lifts are held to a window that suits the valve size.
#include <string>

#include "calcmenus/compute_estimate.h"

namespace vm {

inline constexpr int kValveFlowCoefCalculator = 4;
inline constexpr int kIntakeRunnerCoefCalculator = 8;
inline constexpr int kExhaustRunnerCoefCalculator = 15;

// The lifts a flow test of a valve of `valveDiameter` (the user's length
// unit) is taken over, "##.000" texts on steps of 0.05 of the unit.
struct FlowLiftWindow {
  std::string low;
  std::string high;
};
FlowLiftWindow SetFlowLiftRange(double valveDiameter, int calculator);

// All three calculators.
void PrefillFlowCoef(EstimateContext& context);
void ComputeFlowCoef(EstimateContext& context);

}  // namespace vm
