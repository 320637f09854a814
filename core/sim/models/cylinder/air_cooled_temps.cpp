/*
 * Multiplies three start-of-run temperatures by one shared factor, which stays 1 until power per
 * cubic inch passes a threshold.
 */
#include "sim/models/cylinder/air_cooled_temps.h"

#include "sim/models/model_math.h"

namespace vm {

void CorrectAirCooledTemps(int AirCoolingKind, double BaseWallTemp, double& WallTemp,
                           double BaseCoolantTemp, double& CoolantTempF, double BaseSurfaceTemp,
                           double& SurfaceTemp, double IndicatedWork, double Rpm,
                           double CylinderDisplacement) {
  // Indicated horsepower per cubic inch of one cylinder.
  double r = CheckedDiv(1.2625e-6 * IndicatedWork * Rpm, CylinderDisplacement);
  double threshold = (AirCoolingKind == 2) ? 1.9375 : 1.9;
  double g = 1;
  // At twice the threshold kind 1 gives sqrt(1.4), about 1.18, and kind 2 sqrt(1.2), about 1.10.
  if (r > threshold) g = CheckedSqrt(1 + 0.2 * (3 - AirCoolingKind) * (r / threshold - 1));
  WallTemp = g * BaseWallTemp;
  CoolantTempF = g * BaseCoolantTemp;
  SurfaceTemp = g * BaseSurfaceTemp;
}

}  // namespace vm
