#include "sim/models/atmosphere.h"

#include "engine/spec_slots.h"
#include "sim/models/checked_int.h"
#include "sim/models/model_math.h"

namespace vm {

double VaporPressureInHg(double dewPointF) {
  // The fit has no cubic term; it stays within 1 % of the steam tables over
  // the dew points a user meets.
  double x = dewPointF / 100;
  return Finite(0.0365 + 0.21244 * x + 0.60233 * x * x + 1.07668 * x * x * x * x);
}

Atmosphere SetAtmosphere(const EngineData& engine) {
  Atmosphere a;
  a.Elevation = 0;
  double t = 0, barometer = 0;
  double mode = engine.Number(slot::WeatherMode);
  if (mode == 0) {  // standard day
    t = 520;
    a.DewPointUsed = 0;
    barometer = 29.92;
  } else if (mode == 1) {  // a typical summer day
    t = 537;
    a.DewPointUsed = 49;
    barometer = 29.6;
  } else {
    t = engine.Number(slot::IntakeAirTemp) + 460;
    a.DewPointUsed = engine.Number(slot::DewPoint);
    barometer = engine.Number(slot::BaroPressure);
    a.Elevation = engine.Number(slot::Elevation);
  }
  a.InletAirTemp = t;
  double tf = t - 460;

  double cooling = engine.Number(slot::CoolingSystem);
  double coolant = engine.Number(slot::CoolantTemp);
  if (cooling > 0 && cooling < 3) {
    // An air-cooled head runs hotter than its coolant figure, more so in
    // hot air and more again for the second air-cooled choice.
    a.AirCoolingKind = CheckedInt16(cooling);
    a.CoolantTempF = (coolant + 360) / 3 + 0.25 * (tf - 100);
    if (a.AirCoolingKind > 1) a.CoolantTempF += 0.25 * (tf - 150);
  } else {
    a.AirCoolingKind = 0;
    a.CoolantTempF = coolant;
  }

  double d = Finite(a.Elevation * (0.0354 - 0.0000716 * tf));
  double station = CheckedDiv(barometer - 0.0141 * d, 1 + 0.000704 * d);
  double pv = VaporPressureInHg(a.DewPointUsed);
  double pd = station - pv;
  a.AirDensity = CheckedDiv(station, 0.754 * t) * (1 - 0.378 * CheckedDiv(pv, station));
  a.VaporMassFraction = CheckedDiv(18 * pv, 29 * pd + 18 * pv);
  a.BaroPressurePsi = station / 2.036;
  a.DryAirPressurePsi = pd / 2.036;
  return a;
}

}  // namespace vm
