// Exact-solution checks of the duct step in a straight, frictionless duct
// whose wall stands at the gas temperature: a standing quarter wave behind
// a shut valve, and a shock tube. They bound how fast the scheme lets a
// wave fade and how much energy it loses across a shock.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/sim/models/ducts/duct_fixture.h"
#include "platform/scripted_prompter.h"
#include "sim/models/ducts/duct_step.h"
#include "support/temp_folder.h"

namespace vm {
namespace {

using testing::StableStep;
using testing::UniformDucts;

constexpr double kDensity = 1.160631e-3;  // air near 300 K and 1 bar
constexpr double kSpecEnergy = 2.3115e9;

class DuctWavesTest : public ::testing::Test {
 public:
  void Step(DuctMeshes& s, const DuctStepInputs& in) { StepDucts(s, in, portHeat, log); }

  // Sets cell i of the intake duct to the gas state of pressure ratio
  // `ratio` to the uniform one, reached isentropically.
  static void Compress(DuctMeshes& s, int i, double ratio) {
    const double gamma = GetGamma(s.DuctCellTemp(i, 1), 0);
    const double density = kDensity * std::pow(ratio, 1 / gamma);
    const double energy = kSpecEnergy * std::pow(ratio, (gamma - 1) / gamma);
    const GasProperty gas = GasPropertyAt(density, energy, 0, s.DuctGasConstant);
    s.DuctCellDensity(i, 1) = static_cast<float>(density);
    s.DuctCellSpecEnergy(i, 1) = static_cast<float>(energy);
    s.DuctCellMass(i, 1) = static_cast<float>(density * s.DuctCellVolume(i, 1));
    s.DuctCellEnergy(i, 1) = static_cast<float>(double{s.DuctCellMass(i, 1)} * energy);
    s.DuctCellPressure(i, 1) = static_cast<float>(gas.Pressure);
    s.DuctCellTemp(i, 1) = static_cast<float>(gas.Temperature);
  }

  // Internal energy of the cells and kinetic energy of the inner nodes of
  // the intake duct, erg.
  static double TotalEnergy(const DuctMeshes& s) {
    const int n = s.DuctCellCount[1];
    double total = 0;
    for (int i = 1; i <= n; ++i) total += s.DuctCellEnergy(i, 1);
    for (int i = 2; i <= n; ++i) {
      const double mass = 0.5 * (double{s.DuctCellMass(i - 1, 1)} + s.DuctCellMass(i, 1));
      total += 0.5 * mass * s.DuctNodeVelocity(i, 1) * s.DuctNodeVelocity(i, 1);
    }
    return total;
  }

  static double TotalMass(const DuctMeshes& s) {
    double total = 0;
    for (int i = 1; i <= s.DuctCellCount[1]; ++i) total += s.DuctCellMass(i, 1);
    return total;
  }

  ScriptedPrompter prompter;
  ScopedPrompter scope{prompter};
  testing::TempFolder folder;
  CalcErrorLog log;
  double portHeat = 0;
};

// Peak pressure deviation at the valve in each period of a 1 % standing
// quarter wave in a 30 cm duct of `cells` cells, shut at the valve and
// open to its reservoir at the other end.
std::vector<double> StandingWavePeaks(DuctWavesTest& t, int cells, int periods) {
  auto s = UniformDucts(cells, 30.0 / cells);
  s->DuctFrictionCoeff = {0, 0, 0};
  const double p0 = s->DuctCellPressure(1, 1);
  for (int i = 1; i <= cells; ++i)
    DuctWavesTest::Compress(*s, i, 1 + 0.01 * std::cos(3.14159265 * (i - 0.5) / (2 * cells)));
  const double soundSpeed = std::sqrt(GetGamma(s->DuctCellTemp(1, 1), 0) * p0 / kDensity);
  const double period = 4 * 30.0 / soundSpeed;
  std::vector<double> peaks;
  DuctStepInputs in;
  double now = 0, peak = 0;
  while (static_cast<int>(peaks.size()) < periods) {
    in.TimeStep = StableStep(*s);
    t.Step(*s, in);
    now += in.TimeStep;
    peak = std::max(peak, std::fabs(s->DuctCellPressure(1, 1) - p0) / p0);
    if (now >= (static_cast<double>(peaks.size()) + 1) * period) {
      peaks.push_back(peak);
      peak = 0;
    }
  }
  return peaks;
}

// The artificial viscous pressure the scheme needs to stay stable damps a
// wave the more, the coarser the mesh: about 10 % a period at 6 cells and
// 6.5 % at 12, the most cells a runner gets.
TEST_F(DuctWavesTest, AStandingWaveFadesSlowlyAndLessOnAFinerMesh) {
  const struct {
    int cells;
    double keptPerPeriod;  // least share of the amplitude a period keeps
  } cases[] = {{6, 0.87}, {12, 0.92}};
  double fadeOfCoarser = 1;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cells);
    const std::vector<double> peaks = StandingWavePeaks(*this, c.cells, 4);
    EXPECT_NEAR(peaks[0], 0.01, 0.001);
    for (size_t k = 1; k < peaks.size(); ++k) {
      EXPECT_LT(peaks[k], peaks[k - 1]);  // never grows
      EXPECT_GT(peaks[k], c.keptPerPeriod * peaks[k - 1]);
    }
    const double fade = 1 - peaks.back() / peaks.front();
    EXPECT_LT(fade, fadeOfCoarser);
    fadeOfCoarser = fade;
  }
  EXPECT_TRUE(prompter.shown.empty());
}

// The times at which the pressure in the valve's cell crosses the
// reservoir's downwards, over `periods` periods of a duct of `length` cm in
// `cells` cells shut at the valve, started from a 1 % step of pressure
// along the whole duct.
std::vector<double> DownwardCrossings(DuctWavesTest& t, int cells, double length, int periods,
                                      double& soundSpeed) {
  auto s = UniformDucts(cells, length / cells);
  s->DuctFrictionCoeff = {0, 0, 0};
  const double p0 = s->DuctCellPressure(1, 1);
  for (int i = 1; i <= cells; ++i) DuctWavesTest::Compress(*s, i, 1.01);
  soundSpeed = std::sqrt(GetGamma(s->DuctCellTemp(1, 1), 0) * p0 / kDensity);
  std::vector<double> crossings;
  DuctStepInputs in;
  double now = 0, before = s->DuctCellPressure(1, 1) - p0;
  while (static_cast<int>(crossings.size()) <= periods) {
    in.TimeStep = StableStep(*s);
    t.Step(*s, in);
    now += in.TimeStep;
    const double after = s->DuctCellPressure(1, 1) - p0;
    if (before > 0 && after <= 0) crossings.push_back(now - in.TimeStep * after / (after - before));
    before = after;
  }
  return crossings;
}

// A pipe shut at one end and open at the other rings at the quarter-wave
// period 4 L / c whatever the number of cells: the open end's node carries
// only the gas between the last cell's centre and the end, so the pipe is
// as long acoustically as it is in fact.
TEST_F(DuctWavesTest, AClosedOpenPipeRingsAtFourLengthsOverTheSoundSpeed) {
  for (int cells : {6, 8, 12}) {
    SCOPED_TRACE(::testing::Message() << cells << " cells");
    double soundSpeed = 0;
    const int periods = 3;
    const std::vector<double> crossings = DownwardCrossings(*this, cells, 30, periods, soundSpeed);
    const double period = (crossings.back() - crossings.front()) / periods;
    EXPECT_NEAR(period / (4 * 30 / soundSpeed), 1, 0.03);
  }
  EXPECT_TRUE(prompter.shown.empty());
}

// A shock tube: gas at twice the pressure (same temperature) in the valve
// half of a long duct, run until the waves are half-way to the ends. Mass
// is kept to rounding; the internal plus kinetic energy to within the
// heat the wall exchanges and what the upwinded momentum transport turns
// away (about 0.04 %); a weak 1 % step keeps it to rounding.
TEST_F(DuctWavesTest, AShockTubeKeepsItsMassAndEnergy) {
  const struct {
    int cells;
    double ratio;
    double energyLoss;  // most share of the energy lost
  } cases[] = {{40, 1.01, 2e-6}, {40, 2.0, 6e-4}, {80, 2.0, 6e-4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.cells << " cells, ratio " << c.ratio);
    auto s = UniformDucts(c.cells, 200.0 / c.cells);
    s->DuctFrictionCoeff = {0, 0, 0};
    for (int i = 1; i <= c.cells / 2; ++i) {
      s->DuctCellMass(i, 1) *= static_cast<float>(c.ratio);
      s->DuctCellEnergy(i, 1) *= static_cast<float>(c.ratio);
      s->DuctCellDensity(i, 1) *= static_cast<float>(c.ratio);
      s->DuctCellPressure(i, 1) *= static_cast<float>(c.ratio);
    }
    const double energy = TotalEnergy(*s), mass = TotalMass(*s);
    const double soundSpeed = std::sqrt(1.4 * s->DuctCellPressure(c.cells, 1) / kDensity);
    DuctStepInputs in;
    for (double now = 0; now < 0.5 * 100 / soundSpeed; now += in.TimeStep) {
      in.TimeStep = StableStep(*s);
      Step(*s, in);
    }
    EXPECT_GT(s->DuctNodeVelocity(c.cells / 2 + 1, 1), 0);  // the gas moved
    EXPECT_NEAR(TotalMass(*s) / mass, 1, 1e-6);
    const double change = TotalEnergy(*s) / energy - 1;
    EXPECT_LT(change, 1e-6);
    EXPECT_GT(change, -c.energyLoss);
  }
}

}  // namespace
}  // namespace vm
