#include "sim/models/ducts/duct_flux.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "core/sim/models/ducts/duct_fixture.h"

namespace vm {
namespace {

using testing::UniformDucts;

constexpr int kCells = 8;
constexpr double kStep = 2e-5;

void SetVelocity(DuctMeshes& s, int d, double velocity) {
  for (int i = 1; i <= s.DuctCellCount[d] + 1; ++i)
    s.DuctNodeVelocity(i, d) = static_cast<float>(velocity);
}

// Fills the new cell masses as the duct step does before the energy transport.
void NewMasses(DuctMeshes& s, int d) {
  for (int i = 1; i <= s.DuctCellCount[d]; ++i) {
    s.work.DuctNewCellMass[i] =
        s.DuctCellMass(i, d) +
        static_cast<float>(kStep * (s.DuctNodeMassFlux(i, d) - s.DuctNodeMassFlux(i + 1, d)));
  }
}

TEST(DuctFlux, AtRestWithTheValveShutNothingMoves) {
  auto s = UniformDucts(kCells);
  const float energy = s->DuctCellEnergy(4, 1);
  CalcDuctMassFluxes(*s, kStep, 1, 0);
  for (int i = 1; i <= kCells + 1; ++i) {
    EXPECT_EQ(s->DuctNodeMassFlux(i, 1), 0) << i;
    EXPECT_EQ(s->work.DuctNodeLimitFlag[i], 0) << i;
  }
  NewMasses(*s, 1);
  TransportDuctEnergy(*s, 1, kStep, 8e9);
  EXPECT_EQ(s->DuctCellEnergy(4, 1), energy);
}

TEST(DuctFlux, UniformFlowGivesPlainFluxesWithoutTheLimiter) {
  auto s = UniformDucts(kCells);
  const int d = 1;
  SetVelocity(*s, d, 3000);
  const double q = s->DuctNodeArea(1, d) * 3000.0;
  const double rho = s->DuctCellDensity(1, d);
  CalcDuctMassFluxes(*s, kStep, d, q * rho);
  for (int i = 2; i <= kCells; ++i) {
    EXPECT_FLOAT_EQ(s->DuctNodeMassFlux(i, d), q * rho) << i;
    EXPECT_EQ(s->work.DuctNodeLimitFlag[i], 0) << i;
  }
  NewMasses(*s, d);
  const float energy = s->DuctCellEnergy(4, d);
  TransportDuctEnergy(*s, d, kStep, s->DuctCellSpecEnergy(1, d));
  EXPECT_FLOAT_EQ(s->work.DuctEnergyFlux[4], q * rho * s->DuctCellSpecEnergy(4, d));
  EXPECT_FLOAT_EQ(s->DuctCellEnergy(4, d), energy);
}

TEST(DuctFlux, OpenEndTakesTheUpstreamSide) {
  struct Case {
    double velocity;
    bool fromReservoir;
  };
  for (const Case c : {Case{500, false}, Case{-500, true}, Case{0, false}}) {
    auto s = UniformDucts(kCells);
    const int d = 2;
    s->DuctStartDensity[d] = 1e-3f;  // unlike the cells, to tell them apart
    s->DuctStartEnergy[d] = 3e9f;
    s->DuctNodeVelocity(kCells + 1, d) = static_cast<float>(c.velocity);
    CalcDuctMassFluxes(*s, kStep, d, 0);
    const double q = s->DuctNodeArea(kCells + 1, d) * c.velocity;
    const OpenEndGas drawnIn = OpenEndState(*s, d, c.velocity);
    const double rho = c.fromReservoir ? drawnIn.Density : s->DuctCellDensity(kCells, d);
    const float flux = s->DuctNodeMassFlux(kCells + 1, d);
    EXPECT_FLOAT_EQ(flux, q * rho) << c.velocity;
    NewMasses(*s, d);
    TransportDuctEnergy(*s, d, kStep, 8e9);
    const double e = c.fromReservoir ? drawnIn.SpecEnergy : s->DuctCellSpecEnergy(kCells, d);
    EXPECT_FLOAT_EQ(s->work.DuctEnergyFlux[kCells + 1], flux * e) << c.velocity;
  }
}

// Gas drawn in at the open end accelerates from rest in the reservoir
// without loss: its static state falls with the speed, down to the sonic
// state at most. Gas leaving meets the reservoir's own state.
TEST(DuctFlux, GasDrawnInAtTheOpenEndIsAtTheStaticStateOfItsSpeed) {
  auto s = UniformDucts(kCells);
  const int d = 1;
  s->DuctStartGamma[d] = 1.4;  // the isentropic flow tables' gas
  const double p0 = s->DuctStartPressure[d], rho0 = s->DuctStartDensity[d];
  const double e0 = s->DuctStartEnergy[d];
  const double a0 = std::sqrt(1.4 * p0 / rho0);
  // The end node's speed as a share of the reservoir's sound speed (into
  // the duct when negative), and the static pressure ratio the tables give
  // for it: Mach 0.1, 0.3, 0.6 and 1, then beyond the sonic speed.
  const struct {
    double speed, pressure;
  } cases[] = {{0.5, 1},
               {0, 1},
               {-0.0999001, 0.99303},
               {-0.297336, 0.93947},
               {-0.579501, 0.78400},
               {-0.912871, 0.52828},
               {-2, 0.52828}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.speed);
    const double u = c.speed * a0;
    const OpenEndGas gas = OpenEndState(*s, d, u);
    if (c.speed >= 0) {
      EXPECT_EQ(gas.Pressure, s->DuctStartPressure[d]);
      EXPECT_EQ(gas.Density, s->DuctStartDensity[d]);
      EXPECT_EQ(gas.SpecEnergy, s->DuctStartEnergy[d]);
      continue;
    }
    EXPECT_NEAR(gas.Pressure / p0, c.pressure, 2e-5);
    // Isentropic to single precision, which the duct state is kept in.
    EXPECT_NEAR(gas.Pressure / p0, std::pow(gas.Density / rho0, 1.4), 1e-7);
    // The energy falls with the temperature, and the temperature by the
    // kinetic energy the gas has gained (no faster than sound).
    const double tempRatio = gas.Pressure / gas.Density / (p0 / rho0);
    EXPECT_NEAR(gas.SpecEnergy / e0, tempRatio, 1e-9);
    const double speed = std::min(std::fabs(u), std::sqrt(1.4 * gas.Pressure / gas.Density));
    EXPECT_NEAR(tempRatio + 0.2 * speed * speed / (a0 * a0), 1, 1e-9);
  }
}

TEST(DuctFlux, ValveEndCarriesTheEnergyOfTheSideTheGasComesFrom) {
  struct Case {
    double valveFlow, energy;
  };
  // Out of the cylinder: the cylinder's energy; into it: cell 1's (2.3115e9).
  for (const Case c : {Case{20, 8e9}, Case{-20, 2.3115e9}}) {
    auto s = UniformDucts(kCells);
    CalcDuctMassFluxes(*s, kStep, 1, c.valveFlow);
    EXPECT_EQ(s->DuctNodeMassFlux(1, 1), static_cast<float>(c.valveFlow));
    NewMasses(*s, 1);
    TransportDuctEnergy(*s, 1, kStep, 8e9);
    EXPECT_NEAR(s->work.DuctEnergyFlux[1], c.valveFlow * c.energy,
                std::abs(c.valveFlow * c.energy) * 1e-6);
  }
}

TEST(DuctFlux, ACellLeavingItsBoundsFallsBackToDonorCellOnBothFacesButNotTheEnds) {
  // A dense cell pushes the Lax-Wendroff fluxes of its upstream neighbour
  // out of that cell's bounds.
  struct Case {
    double velocity;
    int dense, tripped;
  };
  for (const Case c : {Case{2000, 4, 3}, Case{2000, 2, 1}, Case{-2000, kCells - 1, kCells}}) {
    SCOPED_TRACE(c.dense);
    auto s = UniformDucts(kCells);
    const int d = 1;
    SetVelocity(*s, d, c.velocity);
    s->DuctCellDensity(c.dense, d) *= 3;
    s->DuctCellMass(c.dense, d) *= 3;
    const float valveFlow = 29;
    CalcDuctMassFluxes(*s, kStep, d, valveFlow);
    EXPECT_EQ(s->work.DuctNodeLimitFlag[c.tripped], 1);
    EXPECT_EQ(s->work.DuctNodeLimitFlag[c.tripped + 1], 1);
    for (int face : {c.tripped, c.tripped + 1}) {
      const float flux = s->DuctNodeMassFlux(face, d);
      if (face == 1) {
        EXPECT_EQ(flux, valveFlow);
      } else if (face == kCells + 1) {
        EXPECT_FLOAT_EQ(
            flux, OpenEndState(*s, d, c.velocity).Density * s->DuctNodeArea(face, d) * c.velocity);
      } else {
        const int upstream = c.velocity > 0 ? face - 1 : face;
        EXPECT_FLOAT_EQ(flux,
                        s->DuctCellDensity(upstream, d) * s->DuctNodeArea(face, d) * c.velocity)
            << "face " << face;
      }
    }
  }
}

}  // namespace
}  // namespace vm
