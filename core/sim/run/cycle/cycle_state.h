#pragma once
// What the simulated cycle keeps: the boundary of the gas path from the
// per-cycle update, the values each cycle start derives for the cylinder
// and duct models, the state of the crank step in progress, and the sums
// and peaks a cycle gathers for the convergence test and the reduction of
// the RPM point. Inch-pound units unless a line says otherwise.
#include <array>
#include <cstdint>

#include "sim/models/gas_readings.h"
#include "sim/models/induction/centrifugal_supercharger.h"
#include "sim/models/induction/roots_supercharger.h"
#include "sim/models/induction/turbocharger.h"
#include "sim/run/cycle/valve_event_walk.h"

namespace vm {

// Entries of the intake flow histories, one per crank step of the intake
// event.
inline constexpr int kFlowHistorySize = 221;

// Both ends of the gas path as the last boundary update left them.
struct BoundaryState {
  double PressureAfterRestriction = 0;  // psi
  double ExhaustTemp = 0;               // R
  double ExhaustSidePressure = 0;       // the back pressure, or ahead of the turbine
  double CompressorInletPressure = 0;
  double CompressorInletTemp = 0;
  double PressureRatio = 1;  // of the whole charging system
  double ChargeTemp = 0;     // after compression, intercooling and wall heating
  double CarbInletPressure = 0;
  double CarbInletTemp = 0;
  double ManifoldWallTemp = 0;
  double MixtureQuality = 1;    // of the combustion model, this cycle
  double BurnStartAdvance = 0;  // degrees before firing TDC
  double DrivePower = 0;        // hp the crank gives the supercharger
  // The turbocharger's charge density of the cycle just run (pressure over
  // the intercooled temperature); 0 before the first turbocharged cycle.
  double DeliveredDensity = 0;
  // The air trapped per cycle goes as that density to this power, measured
  // from the last two cycles of the point that moved the density; with the
  // density and the air trapped at it in the cycle before.
  double TrappingExponent = 1;
  double EarlierDensity = 0;
  double EarlierTrappedAir = 0;  // 0 at the first cycle of a point
  // The supercharger stages, kept from cycle to cycle as their models'
  // starting values.
  RootsPoint roots;
  RootsPoint rootsStage2;  // the roots stage behind a centrifugal one
  CentrifugalPoint centrifugal;
  TurboPoint turbo;
  TurbinePoint turbine;
  // An iteration that ran out of passes is reported once a run.
  bool BackPressureReported = false;
  bool WallHeatingReported = false;
};

// Values fixed at the start of a cycle for its crank steps.
struct CycleStartState {
  double TimePerCrankStep = 0;      // s
  double HeatTimePerCrankStep = 0;  // s, the time step of the knock integral
  int16_t DynamicsSteps = 0;        // valve-train dynamics steps per crank step
  double DynamicsTimeStep = 0;      // s
  // Crank kinematics for the cycle records.
  double PistonVelocityScale = 0;
  double HalfCrankRodRatio = 0;
  double PistonAccelScale = 0;
  double CrankRodRatio = 0;
  double GasTorqueFactor = 0;
  double PistonHeadTemp = 0;  // K
  float BurnStartAngle = 0;   // cycle frame
  float BurnEndAngle = 0;
  double BurnAngleFactor = 0;
  double BurnEnergyRate = 0;  // erg/(g s)
  double ValveTrainLossFactor = 1;
  double ExhaustVelocityIndex = 0;  // may fall by 10 % a cycle at most
  double ExhaustLossIncrement = 0;
  double IntakeLossIncrement = 0;
  // The collector pulse: begin, period and amplitude, and the exhaust end
  // pressure it rides on (dyn/cm2).
  double PulseBegin = 0;
  double PulsePeriod = 0;
  double PulseAmplitude = 0;
  double ExhaustBasePressure = 0;
  // The air flow (lb/s) the carburettor's venturis pass when choked: its
  // metering signal goes by the flow's share of it.
  double CarbReferenceFlow = 0;
};

// The crank step in progress.
struct CrankStepState {
  double TimeStep = 0;  // s, the sub-step of the cylinder and the ducts
  double SimTimeInCycle = 0;
  double NominalTimeInCycle = 0;  // s, the end of this crank step
  // s the last sub-step ran past the nominal end of the step before; the
  // next cycle starts its clock there, so the piston never steps back.
  double StepOvershoot = 0;
  double LastSubStepWork = 0;  // psi in3
  // psi in3 of the last sub-step's work that lies past the step's nominal
  // end: it belongs to the next step, and so to the next cycle.
  double WorkCarried = 0;
  double Volume = 0;  // in3 at this crank angle
  double PrevVolume = 0;
  double SubStepStartVolume = 0;
  double SubStepEndVolume = 0;
  double VolumeIncrement = 0;
  double ExhaustMass = 0;  // lb through each valve over the step; intake positive in
  double IntakeMass = 0;
  double PrevCylPressurePsi = 0;
  double WallHeatRate = 0;  // erg/s of the last sub-step
  double CarbSignal = 0;    // psi
  // The effective flow area each valve gives the cylinder model (in2), the
  // valve's actual lift and, with the dynamics, its lifter force.
  double ExhaustFlowValue = 0;
  double IntakeFlowValue = 0;
  double ExhaustActualLift = 0;
  double IntakeActualLift = 0;
  double ExhaustLifterForce = 0;
  double IntakeLifterForce = 0;
};

// The sums and peaks of one cycle.
struct CycleSums {
  double CycleAirMass = 0;       // through the intake valve; the trapped air after intake closing
  double IntakeMassTempSum = 0;  // lb K of the intake port gas
  double MeanIntakeTempR = 0;    // of the air trapped, at the cycle's end
  double CycleExhaustMass = 0;
  double ExhaustMassTempSum = 0;
  // The gas at the intake and exhaust ports and in the cylinder, step by
  // step, beside the sums above.
  GasReadings Gas;
  double BlowbyTotal = 0;
  double CarbAirSum = 0;  // lb/s summed over the metering window
  double CarbFuelSum = 0;
  int CarbSteps = 0;
  double PortPressureSum = 0;  // psi over the manifold pressure, 540 to intake closing
  int PortPressureSteps = 0;
  double DegreesBurned = 0;
  double EndGasTemp = 0;  // R
  double BurnTempSum = 0;
  double BurnPressureSum = 0;
  double KnockIntegral = 0;
  double PeakPressure = 0;  // psi
  double PeakTemp = 0;      // R
  double PumpingStart = 0;
  double PumpingWork = 0;  // in lb, 180 to 540
  bool Trapped = false;
  double HeatLossSum = 0;      // erg to the walls
  double ExhaustPortHeat = 0;  // erg from the exhaust port gas
  double OverlapFlowSum = 0;
  int OverlapSteps = 0;
  ValveEventWalk Exhaust;
  ValveEventWalk Intake;
  double PrevIntakeFlowAreaSum = 0;  // the cycle before
  int PrevIntakeFlowAreaSteps = 0;
};

// What the last intake closing found.
struct TrappingState {
  double BlowThrough = 0;  // lb of fresh charge gone on through the exhaust
  double FuelAirRatio = 0;
  double TempCorrection = 0;  // K taken off the cylinder gas
  double ShortCircuitLb = 0;
  double CycleResidualFraction = 0.07;  // before the first trapping of a run
};

// The carburettor's metering carried from cycle to cycle: each intake
// step's own air flow, which the other cylinders on the same carburettor
// draw at their own steps, and the jets' fuel flow.
struct MeteringState {
  std::array<double, kFlowHistorySize> FlowHistory{};  // lb/s per intake step
  std::array<double, kFlowHistorySize> PrevFlowHistory{};
  double FuelFlow = 0;  // lb/s; an injected engine keeps the last value
};

struct CycleState {
  BoundaryState boundary;
  CycleStartState start;
  CrankStepState step;
  CycleSums sums;
  TrappingState trapping;
  MeteringState metering;
  // The chain time estimates of the two cycles before (s; 0 = none yet).
  std::array<double, 2> ChainEstimates{};
};

}  // namespace vm
