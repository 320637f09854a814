#pragma once
// Run once per crank step before the sub-steps: the reservoir state beyond
// each duct's open end, and the sound speeds of the duct cells with the
// largest stable time step of the explicit duct scheme. Neither routine
// checks its inputs: a zero density or temperature raises an
// ArithmeticFault for the calculation driver's handler.
#include "sim/models/ducts/duct_state.h"

namespace vm {

// From DuctStartPressure and DuctStartTemp of both ducts: DuctStartGamma,
// DuctStartDensity and DuctStartEnergy (the intake with the fresh-charge
// gas, the exhaust with the burned gas). Call it after every change of the
// start pressure or temperature.
void SetDuctEndState(DuctMeshes& ducts);

// Refreshes DuctCellGamma and DuctCellSoundSpeed of every cell of both
// ducts and, when CourantFactor > 0, overwrites Limit (s) with CourantFactor
// x the least over all cells of cell length / sqrt(ubar^2 + a^2); otherwise
// Limit keeps the value passed in.
void CalcSoundSpeedAndStepLimit(DuctMeshes& ducts, double& Limit);

}  // namespace vm
