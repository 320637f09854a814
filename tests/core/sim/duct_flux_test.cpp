/*
 * Checks the mass and energy that cross the faces of a small uniform duct in one time step. The
 * tests follow one order: CalcDuctMassFluxes fills the face fluxes and limiter flags, NewMasses
 * derives the new cell masses from them, and TransportDuctEnergy then uses both. All of them work
 * on the same DuctMeshes, whose cells run from 1 to kCells and whose faces run from 1 at the valve
 * to kCells + 1 at the open end.
 */
#include "sim/models/duct_flux.h"

#include <gtest/gtest.h>

#include "duct_fixture.h"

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
  // Face i is the inlet side of cell i and face i + 1 its outlet side, so positive flux through
  // the first adds mass and through the second removes it.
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
  // The cylinder energy of 8e9 is passed in, but with no flow through face 1 none of it may reach
  // the cells.
  TransportDuctEnergy(*s, 1, kStep, 8e9);
  EXPECT_EQ(s->DuctCellEnergy(4, 1), energy);
}

TEST(DuctFlux, UniformFlowGivesPlainFluxesWithoutTheLimiter) {
  auto s = UniformDucts(kCells);
  const int d = 1;
  SetVelocity(*s, d, 3000);
  const double q = s->DuctNodeArea(1, d) * 3000.0;
  const double rho = s->DuctCellDensity(1, d);
  // The valve flow equals the flux of the uniform stream, so face 1 feeds in as much as every
  // inner face carries on.
  CalcDuctMassFluxes(*s, kStep, d, q * rho);
  for (int i = 2; i <= kCells; ++i) {
    EXPECT_FLOAT_EQ(s->DuctNodeMassFlux(i, d), q * rho) << i;
    EXPECT_EQ(s->work.DuctNodeLimitFlag[i], 0) << i;
  }
  NewMasses(*s, d);
  const float energy = s->DuctCellEnergy(4, d);
  // Feeding in gas with cell 1's own specific energy makes inflow and outflow of cell 4 equal,
  // which is why its energy must come out unchanged.
  TransportDuctEnergy(*s, d, kStep, s->DuctCellSpecEnergy(1, d));
  EXPECT_FLOAT_EQ(s->work.DuctEnergyFlux[4], q * rho * s->DuctCellSpecEnergy(4, d));
  EXPECT_FLOAT_EQ(s->DuctCellEnergy(4, d), energy);
}

TEST(DuctFlux, OpenEndTakesTheUpstreamSide) {
  struct Case {
    double velocity;
    bool fromReservoir;
  };
  // Positive velocity leaves the duct and takes the last cell's state; negative velocity draws in
  // the start density and energy. At zero the expected flux is zero whichever side is chosen.
  for (const Case c : {Case{500, false}, Case{-500, true}, Case{0, false}}) {
    auto s = UniformDucts(kCells);
    const int d = 2;
    s->DuctStartDensity[d] = 1e-3f;  // unlike the cells, to tell them apart
    s->DuctStartEnergy[d] = 3e9f;
    s->DuctNodeVelocity(kCells + 1, d) = static_cast<float>(c.velocity);
    CalcDuctMassFluxes(*s, kStep, d, 0);
    const double q = s->DuctNodeArea(kCells + 1, d) * c.velocity;
    const double rho = c.fromReservoir ? 1e-3 : s->DuctCellDensity(kCells, d);
    const float flux = s->DuctNodeMassFlux(kCells + 1, d);
    EXPECT_FLOAT_EQ(flux, q * rho) << c.velocity;
    NewMasses(*s, d);
    TransportDuctEnergy(*s, d, kStep, 8e9);
    const double e = c.fromReservoir ? 3e9 : s->DuctCellSpecEnergy(kCells, d);
    EXPECT_FLOAT_EQ(s->work.DuctEnergyFlux[kCells + 1], flux * e) << c.velocity;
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
    // The valve flow is prescribed, so face 1 holds it exactly, apart from the cast to float.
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
  // The tripped cell is the one upstream of the dense cell: 3 for cell 4 with forward flow, 8 for
  // cell 7 with reverse flow. The other two cases put a tripped face on a duct end, face 1 for
  // cell 1 and face 9 for cell 8.
  for (const Case c : {Case{2000, 4, 3}, Case{2000, 2, 1}, Case{-2000, kCells - 1, kCells}}) {
    SCOPED_TRACE(c.dense);
    auto s = UniformDucts(kCells);
    const int d = 1;
    SetVelocity(*s, d, c.velocity);
    // Density and mass are tripled together so that the cell's volume stays consistent.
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
        // Only the reverse flow case reaches the open end, so the gas there comes from outside and
        // carries the start density.
        EXPECT_FLOAT_EQ(flux, s->DuctStartDensity[d] * s->DuctNodeArea(face, d) * c.velocity);
      } else {
        // Donor cell takes the density of the cell the gas comes from: face 4 uses cell 3 in
        // forward flow and cell 4 in reverse.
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
