#pragma once
// An air-cooled engine's wall, head and chamber surface run hotter as its
// specific output rises; this scales their start-of-run values each cycle.
namespace vm {

// AirCoolingKind 1 or 2; wall and surface temperatures in kelvin, the coolant
// figure in degrees Fahrenheit, IndicatedWork in inch-pounds per cylinder per
// cycle, CylinderDisplacement in cubic inches. The base values are the run's
// start copies, so the correction never compounds. A zero displacement
// raises the division fault.
void CorrectAirCooledTemps(int AirCoolingKind, double BaseWallTemp, double& WallTemp,
                           double BaseCoolantTemp, double& CoolantTempF, double BaseSurfaceTemp,
                           double& SurfaceTemp, double IndicatedWork, double Rpm,
                           double CylinderDisplacement);

}  // namespace vm
