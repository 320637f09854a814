#pragma once
// The bodies of the duct's flux routines (declared in duct_flux.h), for the
// duct step, which takes them into its own cell loops, and for duct_flux.cpp,
// which instantiates the checked ones.
#include <cmath>

#include "sim/models/ducts/duct_flux.h"
#include "sim/models/gas_properties.h"

namespace vm {

template <class Ops>
void CalcDuctMassFluxes(DuctMeshes& s, double TimeStep, int Duct, double ValveMassFlow,
                        const OpenEndGas& End, Ops& ops) {
  const int d = Duct;
  const int n = s.DuctCellCount[d];
  const double dt = TimeStep;
  const float* rho = s.DuctCellDensity.Duct(d);
  const float* u = s.DuctNodeVelocity.Duct(d);
  const float* area = s.DuctNodeArea.Duct(d);
  const float* volume = s.DuctCellVolume.Duct(d);
  const float* mass = s.DuctCellMass.Duct(d);
  const float* strain = s.work.DuctCellStrain.data();
  float* flux = s.DuctNodeMassFlux.Duct(d);
  float* bound = s.work.DuctBoundDensity.data();
  float* flag = s.work.DuctNodeLimitFlag.data();

#pragma GCC ivdep
  for (int i = 1; i <= n; ++i) {
    flag[i] = 0;
    bound[i] = ops.Single(ops.Div(rho[i] * (0.5 - strain[i]), 0.5 + strain[i]));
  }
  flag[n + 1] = 0;
  flux[1] = ops.Single(ValveMassFlow);
  // Inflow at the open end carries the density of the gas drawn in, outflow the last cell's.
  flux[n + 1] = ops.Single(UpwindFlux(End.Density, rho[n], double{area[n + 1]} * u[n + 1]));
#pragma GCC ivdep
  for (int i = 2; i <= n; ++i) {
    const double q = double{area[i]} * u[i];
    const double rhobar = (double{rho[i]} + rho[i - 1]) / 2;
    flux[i] = ops.Single(q * (rhobar - ops.Div(dt * q * (double{rho[i]} - rho[i - 1]),
                                               double{volume[i - 1]} + volume[i])));
  }

  // Cells whose trial density leaves the range of the strain-corrected
  // densities upstream get donor-cell fluxes on both faces.
  for (int i = 1; i <= n; ++i) {
    double netFlux = double{flux[i]} - flux[i + 1];
    if (std::fabs(netFlux) < 1e-8) netFlux = 0;
    // Single precision like the stored densities, so a cell whose state does
    // not change meets its bounds exactly.
    const float trial = ops.Noted(ops.Div(mass[i] + dt * netFlux, volume[i]));
    const double ubar = (double{u[i + 1]} + u[i]) / 2;
    double first, second;
    if (ubar >= 0) {
      first = bound[i == 1 ? 1 : i - 1];
      second = bound[i];
    } else {
      first = bound[i];
      second = bound[i == n ? n : i + 1];
    }
    if (trial < GetMinVar(first, second) || trial > GetMaxVar(first, second)) {
      flag[i] = 1;
      flag[i + 1] = 1;
    }
  }
  for (int i = 2; i <= n; ++i) {
    if (flag[i] == 0) continue;
    const double upstream = u[i] < 0 ? rho[i] : rho[i - 1];
    ops.Noted(flux[i]);
    flux[i] = ops.Single(upstream * area[i] * u[i]);
  }
}

template <class Ops>
void TransportDuctEnergy(DuctMeshes& s, int Duct, double TimeStep, double CylSpecEnergy,
                         const OpenEndGas& End, Ops& ops) {
  const int d = Duct;
  const int n = s.DuctCellCount[d];
  const double dt = TimeStep;
  const float* e = s.DuctCellSpecEnergy.Duct(d);
  const float* u = s.DuctNodeVelocity.Duct(d);
  const float* area = s.DuctNodeArea.Duct(d);
  const float* volume = s.DuctCellVolume.Duct(d);
  const float* mass = s.DuctCellMass.Duct(d);
  const float* flux = s.DuctNodeMassFlux.Duct(d);
  const float* newMass = s.work.DuctNewCellMass.data();
  float* energy = s.DuctCellEnergy.Duct(d);
  float* trialE = s.work.DuctTrialSpecEnergy.data();
  float* energyFlux = s.work.DuctEnergyFlux.data();

#pragma GCC ivdep
  for (int i = 1; i <= n; ++i) trialE[i] = ops.Single(ops.Div(energy[i], mass[i]));
  // Gas leaving the cylinder carries the cylinder's energy, gas entering it cell 1's.
  energyFlux[1] = ops.Single(UpwindFlux(e[1], CylSpecEnergy, flux[1]));
  energyFlux[n + 1] = ops.Single(UpwindFlux(End.SpecEnergy, e[n], flux[n + 1]));
#pragma GCC ivdep
  for (int i = 2; i <= n; ++i) {
    const double q = double{area[i]} * u[i];
    const double ebar = (double{e[i - 1]} + e[i]) / 2;
    energyFlux[i] = ops.Single(flux[i] * (ebar - ops.Div(dt * q * (double{e[i]} - e[i - 1]),
                                                         double{volume[i - 1]} + volume[i])));
  }

  // Unlike the mass limiter, a face is replaced at once, so the test of the
  // next cell sees the replaced flux.
  for (int i = 1; i <= n; ++i) {
    const double ubar = (double{u[i + 1]} + u[i]) / 2;
    double first, second;
    if (ubar >= 0) {
      first = trialE[i == 1 ? 1 : i - 1];
      second = trialE[i];
    } else {
      first = trialE[i];
      second = trialE[i == n ? n : i + 1];
    }
    const float trial = ops.Noted(
        ops.Div(energy[i] + dt * (double{energyFlux[i]} - energyFlux[i + 1]), newMass[i]));
    if (trial < GetMinVar(first, second) || trial > GetMaxVar(first, second)) {
      if (i != 1) {
        ops.Noted(energyFlux[i]);
        energyFlux[i] = ops.Single(double{u[i] < 0 ? e[i] : e[i - 1]} * flux[i]);
      }
      if (i != n) {
        ops.Noted(energyFlux[i + 1]);
        energyFlux[i + 1] = ops.Single(double{u[i + 1] < 0 ? e[i + 1] : e[i]} * flux[i + 1]);
      }
    }
  }
#pragma GCC ivdep
  for (int i = 1; i <= n; ++i) {
    energy[i] = ops.Single(energy[i] + dt * (double{energyFlux[i]} - energyFlux[i + 1]));
  }
}

}  // namespace vm
