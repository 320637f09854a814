#pragma once
// What the calculation hands to the reduction at the end of an RPM point:
// the converged cycle's sums and peaks and the run's set-up values, in the
// units of the results (inches, lb, psi, degrees Rankine unless noted).
#include <cstdint>
#include <string>

#include "sim/models/gas_readings.h"

namespace vm {

struct RpmPointValues {
  double IndicatedWork = 0;  // net indicated work of one cylinder per cycle, in lb
  double PointRpm = 0;
  double ChargePerCylinder = 0;  // air through the intake valve per cylinder per cycle, lb;
                                 // corrected in place for fuel and nitrous volume
  double DrivePower = 0;         // supercharger drive power, hp (0 without one)
  double ExhaustPressure = 0;    // exhaust back pressure, psia
  double BaroPressurePsi = 0;
  double ManifoldVacuum = 0;     // ambient minus manifold pressure, psi (negative with boost)
  double CarbAirMass = 0;        // carburettor air, in units matching CarbMeteringFlow
  double VaporMassFraction = 0;  // water vapour in the inlet air
  double CarbMeteringFlow = 0;
  double JetFlowConstant = 0.07;
  double SecondaryVenturiRatio = 0;  // secondary / primary venturi count; 0 = none
  double SecondaryVenturiDia = 0;
  double PrimaryVenturiDia = 0;
  int16_t FuelInjectedRun = 0;
  double CylinderDisplacement = 0;  // swept volume of one cylinder, in3
  double TrappedCharge = 0;         // gas trapped after intake closing, lb
  double ExhaustMassTempSum = 0;    // exhaust-valve mass x port gas temperature, lb K
  double ExhaustMassSum = 0;        // lb
  double PeakCylPressure = 0;       // psia
  double PeakCylTemp = 0;           // deg R
  double PistonAccelScale = 0;      // crank radius x angular speed^2 / g
  double CrankRodRatio = 0;         // crank radius / rod length
  double WallHeatLoss = 0;          // per cylinder per cycle, erg
  double BlowbyMass = 0;            // per cylinder per cycle, lb
  double IntakeChargeTemp = 0;      // mass-averaged, deg R
  GasReadings Gas;                  // the gas itself behind the temperature rows
  double PumpingWork = 0;           // 180..540 crank degrees, in lb
  double IntakeValveDia = 0;
  int16_t IntakeValvesPerCyl = 1;
  double ValveSpringFactor = 1;   // spring-load factor of valve-train friction
  double IntakeValveFigure = 0;   // %
  double ExhaustValveFigure = 0;  // %
  double ShortCircuitLb = 0;      // fresh charge lost through the exhaust valve, lb
  double CycleResidualFraction = 0;
  double IntakeMachIndex = 0;
  double ExhaustMaxValveAboveCam = 0;  // in; above 0 = valve toss
  double IntakeMaxValveAboveCam = 0;
  double KnockValue = 0;          // knock integral; replaced by the knock index
  double BurnStartAngle = 0;      // 0..720
  double BurnDuration = 0;        // crank degrees
  int16_t RpmPointCount = 0;      // the point's results column, 1..20
  double NitrousPerCylinder = 0;  // lb per cylinder per cycle
  double FuelAirRatio = 0;
  double IntakeMeanDiameter = 0;   // in
  double ExhaustMeanDiameter = 0;  // in
  // The point's calculation error: 0 when its cycles settled. The
  // reduction raises it to at least 1 when a result could not be computed,
  // so the point shows as unreliable.
  double CalcErrorValue = 0;
  double PortDepression = 0;  // psi
  double AirDensity = 0;      // lb/ft3
  double MixtureQuality = 0;  // fraction
  int16_t CalcDynamicsFlag = 0;
  std::string InductionCode = "N";  // "N", "R", "C", "CR" or "T"
  double ValveTrainPowerFactor = 1;
  double SecondaryPowerValveDia = 0;
  double PowerValveDia = 0;
  int16_t FuelKind = 0;   // 0..10
  int16_t FuelClass = 0;  // 0..2, from the fuel set-up
  // Rotating inertia of the engine, lb ft2: the inertia estimate for the
  // engine's displacement and its rotating-inertia spec text.
  double EngineInertia = 0;
};

}  // namespace vm
