/*
 * Converts the roots spec choices into model constants, then iterates each cycle to the pressure
 * ratio where blower delivery matches engine demand. The ratio and outlet pressure left in `point`
 * are the starting guess of the next call, and zeros there mean a fresh start. Temperatures and
 * powers follow from the ratio found, and the intercooler loss comes off last.
 */
#include "sim/models/induction/roots_supercharger.h"

#include <algorithm>
#include <cmath>

#include "engine/engine_data.h"
#include "engine/spec_slots.h"
#include "platform/number_forms.h"
#include "sim/models/checked_int.h"
#include "sim/models/induction/intercooler_drop.h"

namespace vm {

void SetupRootsSupercharger(const EngineData& engine, RootsInputs& out) {
  out.BlowerCount = ToInt16Checked(engine.Number(slot::RootsCount) + 1);
  out.IntercoolerEffect = engine.Number(slot::RootsIntercoolerEff) * 0.05;

  double thermal = engine.Number(slot::RootsThermalEff);
  out.ThermalEff = thermal == 0 ? 0.55 : thermal == 1 ? 0.75 : 0.2 + 0.1 * thermal;

  // Choice 0 gives 2.5 and choice 4 gives 0.5. Choice 5 lands on 0 and is raised to 0.1, while
  // choice 6 lands on -0.5 and becomes exactly 0.
  double leakage = 2.5 - 0.5 * engine.Number(slot::RootsLeakage);
  if (leakage < -0.2)
    leakage = 0;
  else if (leakage < 0.2)
    leakage = 0.1;
  out.Leakage = leakage;

  // The end choices 0 and 4 are stretched from 2 to 3 either way. Friction rises as leakage falls,
  // so Leakage must be set first: choice 0 with leakage 0.5 gives 0.5 + 1.6 * 2 = 3.7.
  double f = 2 - engine.Number(slot::RootsFriction);
  if (std::abs(f) == 2) f *= 1.5;
  out.Friction = 0.5 + (1 + 0.2 * f) * (2.5 - out.Leakage);

  out.Displacement = engine.Number(slot::RootsDisplacement) * out.BlowerCount;
  out.BeltRatio = engine.Number(slot::RootsBeltRatio);
}

bool CalcRootsSupercharger(const RootsInputs& in, double RPM, double InletTemp, double MaxBoost,
                           double BaroPressurePsi, double InletPressure, double CylinderCount,
                           double ChargePerCylinder, double IntercoolerCfm, RootsPoint& point) {
  double maxRatio = (BaroPressurePsi + MaxBoost) / InletPressure;
  double leakFactor = 1 + 5 * in.Leakage;
  if (point.PressureRatio == 0) point.PressureRatio = 1;
  if (point.OutletPressure == 0) point.OutletPressure = InletPressure;

  double frictionTorque = 3 * in.Friction * in.Displacement / 70;  // lb-ft
  double s = in.BeltRatio * RPM / 1000;                            // blower kRPM
  // No blower beats an isentropic compression, whatever thermal setting is chosen.
  double eff =
      std::clamp((0.39 + 0.0331 * s - 0.00199 * s * s) * 1.15 * in.ThermalEff / 0.53, 0.35, 1.0);
  double engineFlow = RPM * CylinderCount * ChargePerCylinder / 2 / 60;
  // Kept apart because the loop changes PressureRatio while `demand` must stay scaled to the ratio
  // on entry.
  double ratio0 = point.PressureRatio;
  point.BlowerVolEff =
      std::max(0.95 - 0.001 * s * std::pow(in.Displacement / in.BlowerCount, 0.333), 0.05);

  bool settled = false;
  for (int pass = 1;; ++pass) {
    if (pass > 40) {
      point.PressureRatio = 0.9;
      break;
    }
    // The engine's charge was measured at the entry ratio; it scales with boost.
    double demand = engineFlow * point.PressureRatio / ratio0;
    double density = 0.0000442 * (InletPressure / 14.7) * (520 / InletTemp);
    double leakArea = in.Displacement * leakFactor;
    if (s > 11) leakArea = leakFactor * (in.Displacement + 0.15 * in.Displacement * (s - 11));
    // The test keeps the square root off a negative difference when the outlet is below the inlet.
    double leak = point.OutletPressure > InletPressure
                      ? density * leakArea * std::sqrt(point.OutletPressure - InletPressure)
                      : 0;
    double sweptFlow = in.BeltRatio * RPM * in.Displacement / 60;  // in3/s
    double delivered = point.BlowerVolEff * density * sweptFlow - leak;
    point.FlowRatio = (engineFlow / density) / sweptFlow;
    if (std::abs(1 - demand / delivered) < 0.02) {
      settled = true;
      break;
    }
    point.OutletPressure = point.PressureRatio * InletPressure;
    // Reaching the boost limit counts as settled, although delivery may still exceed demand there.
    if (point.PressureRatio > maxRatio) {
      point.PressureRatio = maxRatio;
      settled = true;
      break;
    }
    // Moves a third of the way to damp the iteration: at ratio 1.5 with delivery 1.3 times demand,
    // the next ratio is 1.65, not 1.95.
    point.PressureRatio = std::max(point.PressureRatio * (2 + delivered / demand) / 3, 0.9);
  }

  // The lower bound stops a ratio under 1 from cooling the air. At ratio 1.68, 520 R becomes about
  // 603 R, and an efficiency of 0.6 turns that 83 degree rise into 138.
  double ideal = std::max(
      std::min(InletTemp * std::pow(point.PressureRatio, (1.4 - 1) / 1.4), 1500.0), InletTemp);
  point.OutletTemp = InletTemp + (ideal - InletTemp) / eff;
  double drivePower = 3600 * engineFlow * 0.24 * (point.OutletTemp - InletTemp) / 2545;
  double frictionPower = 1000 * s * frictionTorque / 5252;
  double frictionRise = (2545 * frictionPower / 3600 / 0.24) / engineFlow;
  point.OutletTemp += 0.2 * frictionRise;
  point.AdiabaticEff = std::max((InletTemp * std::pow(point.PressureRatio, 0.4 / 1.4) - InletTemp) /
                                    (point.OutletTemp - InletTemp),
                                0.0);
  point.DrivePower = drivePower + frictionPower;
  // Must stay last: the temperatures and powers above need the blower's own ratio, before the
  // intercooler lowers it.
  ApplyIntercoolerPressureDrop(IntercoolerCfm, engineFlow, point.OutletTemp, point.PressureRatio,
                               InletPressure);
  return settled;
}

}  // namespace vm
