#include "sim/models/ducts/duct_flux.h"

#include <algorithm>
#include <cmath>

#include "sim/models/ducts/duct_flux_bodies.h"

namespace vm {

OpenEndGas OpenEndState(const DuctMeshes& s, int d, double EndVelocity) {
  OpenEndGas gas{s.DuctStartPressure[d], s.DuctStartDensity[d], s.DuctStartEnergy[d]};
  const double gamma = s.DuctStartGamma[d];
  if (EndVelocity >= 0 || !(gas.Density > 0) || !(gamma > 1)) return gas;
  // T / T0 = 1 - x, x = (gamma - 1) / 2 * u^2 / a0^2, at most the sonic
  // state's (gamma - 1) / (gamma + 1).
  const double stagnationSoundSquared = gamma * gas.Pressure / gas.Density;
  const double x = std::min(0.5 * (gamma - 1) * EndVelocity * EndVelocity / stagnationSoundSquared,
                            (gamma - 1) / (gamma + 1));
  const double tempRatio = 1 - x;
  // rho / rho0 = (1 - x)^k, k = 1 / (gamma - 1), by its binomial series: x
  // stays below 0.17, so six terms leave less than a single-precision
  // rounding, and every sub-step is spared a power.
  const double k = 1 / (gamma - 1);
  double term = 1, densityRatio = 1;
  for (int j = 1; j <= 6; ++j) {
    term *= -x * (k - (j - 1)) / j;
    densityRatio += term;
  }
  gas.Pressure *= densityRatio * tempRatio;
  gas.Density *= densityRatio;
  gas.SpecEnergy *= tempRatio;
  return gas;
}

// The plain ones are taken into the duct step itself.
template void CalcDuctMassFluxes(DuctMeshes&, double, int, double, const OpenEndGas&,
                                 CheckedDuctOps&);
template void TransportDuctEnergy(DuctMeshes&, int, double, double, const OpenEndGas&,
                                  CheckedDuctOps&);

}  // namespace vm
