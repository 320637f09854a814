/*
 * Finds one cycle's pressure ratio, efficiency, outlet temperature and drive power for a
 * compressor geared to the engine. Air demand and impeller speed go either to the map or to a
 * scaling of the single island point; both paths then share the boost limit, the heating, the
 * friction and the intercooler drop. A failed map lookup returns before anything is written to
 * `point`.
 */
#include "sim/models/induction/centrifugal_supercharger.h"

#include <algorithm>
#include <cmath>

#include "sim/models/induction/intercooler_drop.h"

namespace vm {

bool CalcCentrifugalSupercharger(const CentrifugalInputs& in, double BaroPressurePsi,
                                 double ChargePerCylinder, double CylinderCount, double RPM,
                                 double InletPressure, double InletTemp, CentrifugalPoint& point,
                                 CompressorMapRunFlags& mapFlags) {
  double maxRatio = (BaroPressurePsi + in.MaxBoost) / InletPressure;
  // A cylinder fills every second revolution: 6000 RPM, 8 cylinders and 0.002 lb give 0.8 lb/s.
  double engineFlow = RPM * CylinderCount * ChargePerCylinder / 2 / 60;
  double inletCfm = (14.7 * (60 * engineFlow / 0.0764) / InletPressure) * InletTemp / 520;
  double frictionTerm = in.MechFactor * 0.5 * in.IslandCfm / 316;
  double impellerRpm = in.DriveRatio * RPM;

  double ratio = point.PressureRatio;
  double eff = 0;
  double speedTerm = 0;
  if (!in.MapPath.empty()) {
    if (!InterpolateCompressorMap(in.MapPath, in.Folder, impellerRpm, inletCfm, eff, ratio,
                                  mapFlags))
      return false;
    speedTerm = impellerRpm / 10000;
  } else {
    speedTerm = impellerRpm / in.IslandRpm;
    // An island ratio of 2 at half the island speed gives 1 + 0.5^2.4, about 1.19.
    ratio = 1 + (in.IslandPressureRatio - 1) * std::pow(speedTerm, 2.4);
    // The island is quoted at 520 R; a hotter inlet gives less pressure rise.
    ratio = 1 + 520 * (ratio - 1) / InletTemp;
    double r = ratio / in.IslandPressureRatio;
    // At r = 1 this is 1.004 x IslandCfm, so the best-efficiency line passes almost through the
    // island.
    double flowLine = in.IslandCfm * (3.93 * std::sqrt(r) - 0.276 * r * r - 2.65);
    double distance = 2.5 * std::abs(ratio - in.IslandPressureRatio) / ratio +
                      3.75 * std::abs(inletCfm - flowLine) / (inletCfm + 2 * in.IslandCfm);
    // The floor of 0.15 also bounds the temperature rise, which is divided by `eff` below.
    eff = std::max(in.IslandEff * (1 - 0.2 * std::pow(distance, 1.5)), 0.15);
    // Too much flow costs more pressure than too little: at half the island efficiency the scale
    // is 0.42 against 0.84.
    double scale = std::pow(eff / in.IslandEff, inletCfm > flowLine ? 1.25 : 0.25);
    if (inletCfm > 1.5 * in.IslandCfm)
      scale = std::max(scale * (1 - (inletCfm - 1.5 * in.IslandCfm) / in.IslandCfm), 0.3);
    ratio = 1 + scale * (ratio - 1);
  }
  // The boost limit is applied last, so it wins over the floor of 1.
  ratio = std::min(std::max(ratio, 1.0), maxRatio);

  double ideal = std::min(InletTemp * std::pow(ratio, 0.4 / 1.4), 1500.0);
  double hot = InletTemp + (ideal - InletTemp) / eff;
  double drivePower = 3600 * engineFlow * 0.24 * (hot - InletTemp) / 2545;
  double frictionPower = 10000 * speedTerm * frictionTerm / 5252;
  double frictionRise = (2545 * frictionPower / 3600 / 0.24) / engineFlow;
  // The air takes up 0.3 of the friction heat, while the crank pays for all of the friction power.
  point.OutletTemp = hot + 0.3 * frictionRise;
  point.AdiabaticEff =
      (InletTemp * std::pow(ratio, 0.4 / 1.4) - InletTemp) / (point.OutletTemp - InletTemp);
  point.DrivePower = drivePower + frictionPower;
  // Efficiency and drive power are already set from the compressor's own ratio, so the intercooler
  // changes neither.
  ApplyIntercoolerPressureDrop(in.IntercoolerCfm, engineFlow, point.OutletTemp, ratio,
                               InletPressure);
  point.PressureRatio = ratio;
  return true;
}

}  // namespace vm
