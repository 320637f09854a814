#pragma once
// One sub-step of the one-dimensional unsteady compressible flow in both
// ducts of the simulated cylinder, the intake duct and then the exhaust
// duct. The scheme is explicit on the staggered mesh of DuctMeshes: an
// isentropic half-step pressure from each cell's volume strain, a linear
// artificial viscous pressure, wall shear from a Reynolds-number friction
// factor and a runner's loss lumped at its port end, the node momentum
// balance, Lax-Wendroff mass and energy fluxes with a donor-cell fall-back,
// node velocities limited to the sound speed, pressure work, wall heat and
// friction heating, and the new cell state from the gas fits.
//
// Each numbered step of the scheme either completes or stores nothing. The
// first failed step of a call is reported ("Error for Duct  2   Error:
// Overflow   Error Line:  57") and the step after it carries on: to the
// calculation error log with the preference "Write Errors to Error Log
// File", at most kMaxDuctErrorLines lines a run; otherwise in one message
// box a run, since a lasting fault fails every sub-step.
#include <array>

#include "filelib/calc_error_log.h"
#include "sim/models/ducts/duct_state.h"

namespace vm {

// What the duct step takes from the driver and the cylinder sub-step.
struct DuctStepInputs {
  double TimeStep = 0;  // the sub-step, s
  // Valve mass flow of the sub-step, g/s, positive out of the cylinder into
  // the duct: [1] intake valve, [2] exhaust valve.
  std::array<double, 3> ValveMassFlow{};
  double CylSpecEnergy = 0;  // specific internal energy of the cylinder gas, erg/g
  int WriteErrorLog = 0;     // preference kPrefWriteErrorLog: 1 = write errors to the error log
};

// Advances both ducts by one sub-step. ExhaustPortHeat (erg) grows by the
// heat the exhaust port cell lost to its wall in this sub-step.
void StepDucts(DuctMeshes& ducts, const DuctStepInputs& inputs, double& ExhaustPortHeat,
               CalcErrorLog& log);

// The artificial viscous pressure of the cells of duct `Duct` into
// work.DuctViscousPressure(1..N + 1); it acts on compression and expansion
// alike, and entry N + 1 (the reservoir) is 0.
void CalcDuctViscousPressure(DuctMeshes& ducts, int Duct);

}  // namespace vm
