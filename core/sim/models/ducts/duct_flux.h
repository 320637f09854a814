#pragma once
// Fluxes of mass and of internal energy through the nodes of one duct for
// one sub-step of the duct step: Lax-Wendroff fluxes at the inner nodes, the
// valve mass flow at the valve end, a first-order upwind flux at the open
// end, and a fall-back to donor-cell fluxes around every cell whose trial
// value would leave the range of its upstream neighbourhood. Inflow at the
// open end carries the density and energy of the gas drawn in (OpenEndGas),
// which the duct step forms once for its pressure, mass and energy. Both
// read the cell state as it was at the start of the sub-step. An arithmetic
// fault ends the routine where it happens and goes to the caller.
#include "sim/models/ducts/duct_state.h"
#include "sim/models/ducts/duct_step_ops.h"

namespace vm {

// The static state of the gas at the open end of a duct.
struct OpenEndGas {
  double Pressure = 0;    // dyn/cm2
  double Density = 0;     // g/cm3
  double SpecEnergy = 0;  // erg/g
};

// The gas at the open end of duct `Duct` whose end node moves at
// `EndVelocity` (cm/s, negative into the duct). Gas drawn in accelerates
// from rest in the reservoir without loss, so its static pressure, density
// and energy fall below the reservoir's with the flow's speed (no further
// than the sonic state); gas leaving meets the reservoir's pressure.
OpenEndGas OpenEndState(const DuctMeshes& ducts, int Duct, double EndVelocity);

// The same at the end node's velocity of the start of the sub-step.
inline OpenEndGas OpenEndState(const DuctMeshes& ducts, int Duct) {
  return OpenEndState(ducts, Duct, ducts.DuctNodeVelocity(ducts.DuctCellCount[Duct] + 1, Duct));
}

// Fills DuctNodeMassFlux(1..N + 1) of duct `Duct` (g/s). Needs the volume
// strains of the duct step in work.DuctCellStrain; ValveMassFlow is the
// valve's flow of this duct, positive out of the cylinder into the duct;
// `End` the gas at the open end. `ops` runs the arithmetic checked or plain
// (sim/models/ducts/duct_step_ops.h).
template <class Ops>
void CalcDuctMassFluxes(DuctMeshes& ducts, double TimeStep, int Duct, double ValveMassFlow,
                        const OpenEndGas& End, Ops& ops);
inline void CalcDuctMassFluxes(DuctMeshes& ducts, double TimeStep, int Duct, double ValveMassFlow) {
  CheckedDuctOps ops;
  CalcDuctMassFluxes(ducts, TimeStep, Duct, ValveMassFlow, OpenEndState(ducts, Duct), ops);
}

// Adds the energy fluxes of the sub-step to DuctCellEnergy. Called once the
// pressure work and wall heat are in DuctCellEnergy, while DuctCellMass
// still holds the masses of the start of the sub-step and
// work.DuctNewCellMass the new ones. Gas leaving the cylinder carries
// CylSpecEnergy (erg/g), gas drawn in at the open end End's.
template <class Ops>
void TransportDuctEnergy(DuctMeshes& ducts, int Duct, double TimeStep, double CylSpecEnergy,
                         const OpenEndGas& End, Ops& ops);
inline void TransportDuctEnergy(DuctMeshes& ducts, int Duct, double TimeStep,
                                double CylSpecEnergy) {
  CheckedDuctOps ops;
  TransportDuctEnergy(ducts, Duct, TimeStep, CylSpecEnergy, OpenEndState(ducts, Duct), ops);
}

}  // namespace vm
