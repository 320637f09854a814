#pragma once
// The formulas of the per-cycle boundary update: how the air the engine
// takes sets the pressure drops of the air cleaner and the carburettor, the
// exhaust back pressure, the intercooler's cooling, the manifold's wall
// heating of the charge and the intake tuning pressure. Inch-pound units:
// psi absolute, degrees Rankine, lb, lb/s, inches, RPM.
namespace vm {

// The drop over the inlet restriction (air cleaner, air meter, restrictor)
// rated at `RestrictionCfm` (100000 = none) for an air flow in lb/s.
double InletRestrictionDrop(double RestrictionCfm, double AirFlow, double AmbientPressure);

// The drop over a carburettor or throttle body rated at `CarbCfm` (CFM at a
// 0.737 psi drop) for the air of one cylinder per cycle (lb), before the
// factor of the event overlap between the cylinders it feeds. `SupplyPressure`
// and `SupplyTemp` are those of the air entering it.
double CarbPressureDrop(double Air, double CylinderCount, double Rpm, double CarbCfm,
                        double SupplyPressure, double SupplyTemp, double FuelFactor);

// The share of the cylinders' draws that overlap at one carburettor: 720
// over the intake duration (opening + 180 + closing, widened by `Widen`
// degrees) times the cylinders it feeds, at most 1.
double CarbDropFactor(double IntakeOpening, double IntakeClosing, double Widen,
                      double CylindersPerCarb);

// The carburettor drop factor of a carburettor downstream of any compressor:
// a drop above 0.5 psi draws more evenly, so the factor moves toward 1.
double DownstreamCarbDropFactor(double Factor, double Drop);

// The exhaust back pressure: the ambient pressure plus the friction drop of
// the exhaust system (restriction factor `ExhaustRestriction`) at the
// exhaust flow (lb/s) and pipe temperature, found by fixed-point passes
// from `StartPressure` until they agree within 0.1 psi, at most `MaxPasses`
// passes. Engines of fewer than five cylinders see the drop only while an
// exhaust valve is open (`ExhaustDuration` degrees of the cycle).
struct BackPressureResult {
  double BackPressure = 0;
  bool Settled = true;
};
BackPressureResult ExhaustBackPressure(double StartPressure, double AmbientPressure,
                                       double ExhaustFlow, double PipeTemp,
                                       double ExhaustRestriction, double CylinderCount,
                                       double ExhaustDuration, int MaxPasses);

// The intercooler: a charge hotter than 400 degrees above the inlet air
// loses 400 x effectiveness; a cooler one moves toward the inlet air by the
// effectiveness.
double Intercool(double ChargeTemp, double InletAirTemp, double Effectiveness);

// The runner walls' temperature and the runner factor from the number of
// intake passages of the engine.
struct ManifoldWall {
  double WallTemp = 0;  // degrees Rankine
  double RunnerFactor = 0;
};
ManifoldWall ManifoldWallTemp(double InletAirTemp, double WallCode, double ChargeTemp,
                              double PassageCount);

// The rise of the charge temperature by the manifold walls: passes until two
// agree within 2 degrees (or the runaway guard gives 300), at most
// `MaxPasses` passes. Returns the new charge temperature, never below 400.
struct WallHeating {
  double ChargeTemp = 0;
  bool Settled = true;
};
WallHeating HeatChargeInManifold(double ChargeTemp, double WallTemp, double RunnerFactor,
                                 double Air, double Rpm, double PassageDiameter, double ValveCount,
                                 int MaxPasses);

// The intake tuning pressure (psi) of the plenum model's band at `Rpm`:
// a sine over the band, -half the amplitude past it, negative values halved.
double IntakeTuningPressure(double Rpm, double StartRpm, double EndRpm, double Amplitude,
                            double Period);

// The intake end temperature (K) softened, never cut, below 200 K and 150 K.
double SoftenIntakeEndTemp(double Temp);

}  // namespace vm
