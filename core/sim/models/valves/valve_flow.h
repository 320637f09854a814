#pragma once
// Gas flow through the intake and exhaust valves in one sub-step: direction
// from the cylinder and port pressures, backward flow held back by the
// anti-reversion factors, magnitude by the isentropic nozzle law. CGS units;
// flows are positive out of the cylinder into the port.
#include "sim/models/cylinder/cylinder_state.h"

namespace vm {

// Valve numbers are those of the ducts behind them.
inline constexpr int kIntakeValve = 1;
inline constexpr int kExhaustValve = 2;

// The port gas next to a valve: cell 1 of that valve's duct mesh and the
// velocities of its nodes 1 and 2 (positive away from the valve).
struct PortGas {
  double Pressure = 0;
  double Density = 0;
  double Temp = 0;
  double SpecEnergy = 0;
  double SoundSpeed = 0;
  double Velocity1 = 0;
  double Velocity2 = 0;
};

// Set by the driver before the run.
struct ValveFlowFactors {
  double IntakeFlowFactor = 1;     // 1 - intake anti-reversion / 100
  double ExhaustFlowFactor = 1;    // 1 - exhaust anti-reversion / 100
  double ExhaustFlowExponent = 1;  // K, 1..1.2, from the exhaust flow at quarter lift
};

// Valve 1 intake or 2 exhaust; Area the effective flow area, cm2 (0 or less
// when shut). Arithmetic faults (zero pressure or density upstream) raise an
// ArithmeticFault.
void CalcValveFlow(int Valve, double Area, double& MassFlow, double& EnthalpyFlow,
                   const PortGas& port, const CylinderState& cyl,
                   const ValveFlowFactors& factors);

// Mass flow of an isentropic orifice, choked below the critical pressure
// ratio, always computed from the upstream side and signed by Direction (+1
// or -1). A non-zero ExhaustMarker applies the exhaust valve's factor
// r^(1 - ExhaustFlowExponent).
double CalcChokedOrSubsonicFlow(double UpstreamPressure, double UpstreamDensity,
                                double DownstreamPressure, double UpstreamTemp, double Area,
                                int Direction, int ExhaustMarker, double ExhaustFlowExponent);

}  // namespace vm
