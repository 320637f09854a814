#pragma once
// The gas model shared by the cylinder, valve and duct routines, in CGS
// units: temperature in K, specific internal energy in erg/g, density in
// g/cm3, pressure in dyn/cm2, gas constant in erg/(g K). Callers keep their
// state in single precision; the fits are evaluated in double precision.
#include <array>

namespace vm {

// Gas constants indexed like the ducts: [1] fresh charge, [2] burned gas
// ([0] unused). The start-of-run gas state sets both to 2.872e6.
using GasConstantTable = std::array<float, 3>;

// Ratio of specific heats at `Temperature`. One quadratic fits fresh charge
// and burned gas alike, so `BurnedFraction` does not change the result; it
// is taken so every call names the gas it means. No limits: far outside the
// engine's range the caller gets whatever the polynomial gives.
inline double GetGamma(double Temperature, double /*BurnedFraction*/) {
  return 1.3771 - 1.3894e-5 * Temperature - 2.0879e-9 * Temperature * Temperature;
}

struct GasProperty {
  double Pressure = 0;
  double Temperature = 0;
};

// Temperature of fresh charge and of burned gas from the specific energy in
// units of 1e9 erg/g.
inline double FreshChargeTemperature(double u) { return 132.056 * u - 0.76516 * u * u; }
inline double BurnedGasTemperature(double u) {
  return 117.255 * u - 1.1234 * u * u + 0.004311 * u * u * u;
}

// Temperature and pressure of a gas from its density and a specific energy
// already at or above the fits' floor (see CalcGasProperty). BurnedFraction
// 0 takes the fresh-charge fit, 1 the burned-gas fit, anything between a
// linear blend of both fits and both gas constants. Inline: every duct cell
// takes it each sub-step.
inline GasProperty GasPropertyAt(double Density, double SpecEnergy, double BurnedFraction,
                                 const GasConstantTable& DuctGasConstant) {
  const double u = SpecEnergy * 1e-9;
  const double freshR = DuctGasConstant[1];
  const double burnedR = DuctGasConstant[2];
  GasProperty gas;
  double gasConstant = 0;
  if (BurnedFraction == 1) {
    gas.Temperature = BurnedGasTemperature(u);
    gasConstant = burnedR;
  } else if (BurnedFraction == 0) {
    gas.Temperature = FreshChargeTemperature(u);
    gasConstant = freshR;
  } else {
    const double fresh = FreshChargeTemperature(u);
    gas.Temperature = fresh + BurnedFraction * (BurnedGasTemperature(u) - fresh);
    gasConstant = freshR + BurnedFraction * (burnedR - freshR);
  }
  gas.Pressure = Density * gasConstant * gas.Temperature;
  return gas;
}

// The specific energy below which the fits are not used: lower values are
// raised to it (1e7 erg/g, about 1.3 K) so a near-empty cell cannot give a
// negative temperature.
inline constexpr double kMinSpecEnergy = 1.0e7;

// GasPropertyAt after raising the caller's own SpecEnergy to the floor: a
// caller that passes its state variable gets that variable raised, so the
// state and the pressure it gives stay consistent.
template <class Real>
GasProperty CalcGasProperty(double Density, Real& SpecEnergy, double BurnedFraction,
                            const GasConstantTable& DuctGasConstant) {
  if (SpecEnergy < kMinSpecEnergy) SpecEnergy = static_cast<Real>(kMinSpecEnergy);
  return GasPropertyAt(Density, SpecEnergy, BurnedFraction, DuctGasConstant);
}

// The smaller of two values; on a tie the second.
template <class T>
T GetMinVar(T A, T B) {
  return A < B ? A : B;
}
// The larger of two values; on a tie the second.
template <class T>
T GetMaxVar(T A, T B) {
  return A > B ? A : B;
}

// The flux of a quantity through a mesh node. A positive flux runs towards
// rising node index, so it carries the value behind the node (lower index
// side); a negative flux carries the value ahead of it.
inline double UpwindFlux(double ValueAhead, double ValueBehind, double Flux) {
  return Flux < 0 ? Flux * ValueAhead : Flux * ValueBehind;
}

}  // namespace vm
