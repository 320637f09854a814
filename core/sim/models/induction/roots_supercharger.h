#pragma once
// The Roots (positive-displacement) supercharger: its constants from the
// roots specs, and the operating point of one engine cycle.
#include <cstdint>

namespace vm {

struct EngineData;

struct RootsInputs {
  double ThermalEff = 0;
  double Leakage = 0;
  double Friction = 0;
  double Displacement = 0;  // in3 per blower revolution, all blowers
  int16_t BlowerCount = 0;
  double BeltRatio = 0;  // blower speed / engine speed
  double IntercoolerEffect = 0;
};

// The roots specs (section 9) as model constants; once per run (chain
// step), and every cycle into a second set for centrifugal-into-roots.
void SetupRootsSupercharger(const EngineData& engine, RootsInputs& out);

// One cycle's operating point. PressureRatio and OutletPressure are kept
// from cycle to cycle by the driver; the rest are results.
struct RootsPoint {
  double PressureRatio = 0;
  double OutletPressure = 0;  // psia
  double OutletTemp = 0;      // degrees Rankine
  double DrivePower = 0;      // hp
  double BlowerVolEff = 0;
  double AdiabaticEff = 0;
  double FlowRatio = 0;
};

// Solves the pressure ratio at which the blower delivers the air the engine
// takes. MaxBoost psi gauge; pressures psia; temperatures degrees Rankine;
// ChargePerCylinder lb per cylinder per cycle; IntercoolerCfm 100000 for
// none. Returns false when the solve has not settled after 40 passes: the
// ratio is then 0.9 and the driver marks the RPM point unreliable.
bool CalcRootsSupercharger(const RootsInputs& in, double RPM, double InletTemp, double MaxBoost,
                           double BaroPressurePsi, double InletPressure, double CylinderCount,
                           double ChargePerCylinder, double IntercoolerCfm, RootsPoint& point);

}  // namespace vm
