#pragma once
// The inlet air of a run (temperature, station pressure, humidity, density)
// and the coolant temperature, from the calculation conditions. Inch-pound
// units: degrees Rankine or Fahrenheit as named, psi, lb/ft3.
#include "engine/engine_data.h"

namespace vm {

struct Atmosphere {
  double Elevation = 0;          // ft; 0 unless the user gives the weather
  double InletAirTemp = 0;       // R
  double DewPointUsed = 0;       // F
  double BaroPressurePsi = 0;    // station pressure
  double CoolantTempF = 0;       // or its equivalent for an air-cooled engine
  double DryAirPressurePsi = 0;  // partial pressure of the dry air
  double AirDensity = 0;         // moist inlet air
  double VaporMassFraction = 0;  // water vapour in the inlet air
  int AirCoolingKind = 0;        // 0 liquid cooled, 1 or 2 the air-cooled choice
};

// Raises an ArithmeticFault when the weather makes the station pressure or
// the temperature zero.
Atmosphere SetAtmosphere(const EngineData& engine);

// Vapour pressure of water at a dew point, inHg.
double VaporPressureInHg(double dewPointF);

}  // namespace vm
