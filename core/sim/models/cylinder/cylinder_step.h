#pragma once
// One sub-step of the cylinder gas: valve flows and their smoothing, mass
// and energy balance, the heat release of the burn law, the wall heat, and
// the new density, pressure and temperature. CGS units; crank angles in
// degrees on the driver's 0..720 cycle.
#include <array>

#include "sim/models/cylinder/cylinder_state.h"
#include "sim/models/ducts/duct_state.h"
#include "sim/models/valves/valve_flow.h"

namespace vm {

// The driver's values for one sub-step.
struct CylinderStepInputs {
  double TimeStep = 0;          // s
  double CylVolumeNow = 0;      // at the end of the sub-step, cm3
  double CylVolumePrev = 0;     // at its start, cm3
  double ExhaustValveArea = 0;  // effective, cm2; 0 when shut
  double IntakeValveArea = 0;
  double WallHeatArea = 0;  // wall exposed at this crank angle, cm2
  double BurnEndAngle = 0;
  double BurnStartAngle = 0;
  double CrankAngle = 0;      // the same for every sub-step of a crank step
  double BurnAngleScale = 0;  // pi / duration (sin²) or 1 / duration (Wiebe)
  double BurnHeatScale = 0;   // heat-release scale per gram of intake charge, erg/(g s)
  double BoreHeatArea = 0;    // second wall area, cm2
  double BoreSurfaceTemp = 0; // its temperature, K
  double WallTemp = 0;        // temperature of WallHeatArea, K
  int FuelKind = 0;
};

struct CylinderStepResults {
  double ExhaustStepMassLb = 0;  // through the exhaust valve this sub-step, lb, signed
  double IntakeStepMassLb = 0;   // through the intake valve, lb; negative into the cylinder
  double WallHeatRate = 0;       // erg/s
  double PistonWork = 0;         // erg the gas did on the piston this sub-step
};

// The valves see the gas in cell 1 of each duct mesh; the new state takes the
// gas fits and gas constants of the meshes blended by the burned share of the
// gas: the residual fraction plus the fresh charge the burn law has burned.
// IntakeChargeMass (g) and WallHeatLoss (erg) are the driver's sums over the
// cycle: inflow through the intake valve raises the first, wall heat the
// second. Arithmetic faults (a zero mass or volume, a fault in the valve
// flows or the gas fit) raise an ArithmeticFault.
CylinderStepResults StepCylinder(CylinderState& cyl, const CylinderStepInputs& in,
                                 const DuctMeshes& ducts, const ValveFlowFactors& factors,
                                 double& IntakeChargeMass, double& WallHeatLoss);

// The port gas next to the valve of duct `Duct`.
PortGas PortGasAtValve(const DuctMeshes& ducts, int Duct);

}  // namespace vm
