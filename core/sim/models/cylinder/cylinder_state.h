#pragma once
// The gas in the one simulated cylinder and the bookkeeping of its sub-step,
// in CGS units (g, erg, erg/g, g/cm3, dyn/cm2, K, g/s, s). The state is kept
// in single precision like the duct meshes; the sub-step computes in double.
#include <array>

#include "sim/models/burn/wiebe_law.h"

namespace vm {

struct CylinderState {
  float CylMass = 0;
  float CylEnergy = 0;      // internal energy of the gas
  float CylSpecEnergy = 0;  // CylEnergy / CylMass
  float CylDensity = 0;
  float CylPressure = 0;
  float CylTemp = 0;
  // Smoothed valve flows of the last sub-step by duct, [1] intake, [2]
  // exhaust, positive out of the cylinder: the flows entering the ducts.
  std::array<float, 3> ValveMassFlow{};
  float HeatReleased = 0;      // so far in the cycle
  float BurnRate = 0;          // heat-release rate of the last sub-step, erg/s
  float ShortCircuitMass = 0;  // fresh charge gone out of the exhaust this cycle

  // Set by the driver, read by the sub-step.
  float CylHeatCoeff = 0;         // wall heat-transfer coefficient
  float CylHeatCoeffReduced = 0;  // the same for the chamber surface
  float BurnRateFactor = 0;       // at most 1
  float ResidualFraction = 0;     // burned-gas mass fraction of the charge
  WiebeLaw Wiebe;                 // set per cycle by the combustion model for diesels

  // Kept from one sub-step to the next: the last two smoothed flows of each
  // valve, the raw enthalpy flows of the last call, and the cumulative Wiebe
  // value at the last two crank angles of the burn.
  float ExhaustFlowHistory1 = 0, ExhaustFlowHistory2 = 0;
  float IntakeFlowHistory1 = 0, IntakeFlowHistory2 = 0;
  float ExhaustEnthalpyFlow = 0, IntakeEnthalpyFlow = 0;
  float LastBurnCrankAngle = 0;
  float LastWiebeHeat = 0;
  float PrevAngleWiebeHeat = 0;

  // Back to the state before any run. The driver calls it at the start of
  // every run, so the histories of an earlier run cannot leak into this one
  // and the same engine run twice gives the same numbers.
  void Reset() { *this = CylinderState{}; }
};

}  // namespace vm
