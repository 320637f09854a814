/*
 * Gives a gas's temperature from its specific energy by polynomial fits, blended by burned
 * fraction, and then its pressure from density, gas constant and temperature.
 */
#include "sim/models/gas_properties.h"

namespace vm {

namespace {

// Temperature of fresh charge and of burned gas from the specific energy in
// units of 1e9 erg/g.
double FreshTemperature(double u) { return 132.056 * u - 0.76516 * u * u; }
double BurnedTemperature(double u) { return 117.255 * u - 1.1234 * u * u + 0.004311 * u * u * u; }

}  // namespace

GasProperty GasPropertyAt(double Density, double SpecEnergy, double BurnedFraction,
                          const GasConstantTable& DuctGasConstant) {
  // The fits take units of 1e9 erg/g: 2e9 gives u = 2 and about 261 K for fresh charge.
  const double u = SpecEnergy * 1e-9;
  const double freshR = DuctGasConstant[1];
  const double burnedR = DuctGasConstant[2];
  GasProperty gas;
  double gasConstant = 0;
  // Exactly 0 or 1 needs one fit only; the blend would give the same but for rounding.
  if (BurnedFraction == 1) {
    gas.Temperature = BurnedTemperature(u);
    gasConstant = burnedR;
  } else if (BurnedFraction == 0) {
    gas.Temperature = FreshTemperature(u);
    gasConstant = freshR;
  } else {
    const double fresh = FreshTemperature(u);
    gas.Temperature = fresh + BurnedFraction * (BurnedTemperature(u) - fresh);
    gasConstant = freshR + BurnedFraction * (burnedR - freshR);
  }
  gas.Pressure = Density * gasConstant * gas.Temperature;
  return gas;
}

}  // namespace vm
