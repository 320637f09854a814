#pragma once
// Ducts for the duct model tests: uniform tubes of gas at rest, in
// equilibrium with their reservoirs and walls.
#include <memory>

#include "sim/models/ducts/duct_start_state.h"
#include "sim/models/ducts/duct_state.h"
#include "sim/models/gas_properties.h"

namespace vm::testing {

inline void SetSchemeConstants(DuctMeshes& s) {
  s.DuctGasConstant = {0, 2.872e6f, 2.872e6f};
  s.Pi = 3.1415927f;
  s.DuctFrictionExponent = -0.25f;
  s.ViscosityCoeff = 0.2f;
  s.CourantFactor = 0.4f;
  s.AntiReversionCell1 = 1000;
  s.AntiReversionCell2 = 1000;
  s.PortHeatFactor = {0, 1, 1};
}

// Duct `d` as `n` cells of `length` cm and `diameter` cm holding gas of
// `density` and `specEnergy` at rest; its pressure and temperature follow
// from the gas fits, and the reservoir and the wall match them.
inline void MakeUniformDuct(DuctMeshes& s, int d, int n, double length, double diameter,
                            double density, double specEnergy) {
  const double area = 0.7854 * diameter * diameter;
  GasProperty gas = GasPropertyAt(density, specEnergy, d - 1, s.DuctGasConstant);
  s.DuctCellCount[d] = static_cast<int16_t>(n);
  s.DuctNodeCount[d] = static_cast<int16_t>(n + 1);
  for (int i = 1; i <= n; ++i) {
    s.DuctCellLength(i, d) = static_cast<float>(length);
    s.DuctCellDiameter(i, d) = static_cast<float>(diameter);
    s.DuctCellVolume(i, d) = static_cast<float>(area * length);
    s.DuctCellWallArea(i, d) = static_cast<float>(s.Pi * diameter * length);
    s.DuctCellDensity(i, d) = static_cast<float>(density);
    s.DuctCellSpecEnergy(i, d) = static_cast<float>(specEnergy);
    s.DuctCellMass(i, d) =
        static_cast<float>(double{s.DuctCellVolume(i, d)} * s.DuctCellDensity(i, d));
    s.DuctCellEnergy(i, d) =
        static_cast<float>(double{s.DuctCellMass(i, d)} * s.DuctCellSpecEnergy(i, d));
    s.DuctCellPressure(i, d) = static_cast<float>(gas.Pressure);
    s.DuctCellTemp(i, d) = static_cast<float>(gas.Temperature);
    s.DuctCellViscosity(i, d) = 1.8e-4f;
  }
  for (int i = 1; i <= n + 1; ++i) s.DuctNodeArea(i, d) = static_cast<float>(area);
  s.DuctStartPressure[d] = static_cast<float>(gas.Pressure);
  s.DuctStartTemp[d] = static_cast<float>(gas.Temperature);
  (d == 1 ? s.IntakeWallTemp : s.ExhaustWallTemp) = static_cast<float>(gas.Temperature);
}

// Air at about 300 K and 1 bar in the intake, burned gas at about 650 K in
// the exhaust, with their reservoirs' state.
inline std::unique_ptr<DuctMeshes> UniformDucts(int n, double length = 2, double diameter = 4) {
  auto s = std::make_unique<DuctMeshes>();
  SetSchemeConstants(*s);
  MakeUniformDuct(*s, 1, n, length, diameter, 1.160631e-3, 2.3115e9);
  MakeUniformDuct(*s, 2, n, length, diameter, 4.642526e-4, 5.893215e9);
  SetDuctEndState(*s);
  return s;
}

inline double StableStep(DuctMeshes& s) {
  double step = 0;
  CalcSoundSpeedAndStepLimit(s, step);
  return step;
}

}  // namespace vm::testing
