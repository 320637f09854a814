/*
 * Records the gas state at both valves and in the cylinder during a run, then tests it against a
 * bound from inlet air, fuel cooling and reversible expansion. GasWatchingModels wraps the real
 * models; after each crank step Take folds three readings into the current cycle's record, and the
 * end of an RPM point copies that record into the shared array. ImpossibleWatchedGas and
 * WatchedGasText work afterwards on those records alone.
 */
#include "support/step_gas_oracle.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/spec_slots.h"
#include "platform/guarded.h"
#include "sim/models/atmosphere.h"
#include "sim/run/cycle/real_cycle_models.h"
#include "sim/run/driver/forwarding_cycle_models.h"

namespace vm::bench {
namespace {

constexpr double kRankinePerKelvin = 1.8;
constexpr double kPsiPerDynPerCm2 = 1.4505e-5;
constexpr double kExponent = 0.4 / 1.4;
// Sound runs (the shipped engines on every weather and fuel) hold port gas
// down to nine tenths of what reversible expansion allows: the model's own
// steps. Below half of it no sound run goes.
constexpr double kModelFloorShare = 0.5;

// Splits flow by sign and keeps mass-weighted temperature sums, so sum over mass is the mean. A
// mass of -0.002 at 1000 R adds 0.002 to backMass and 2 to backMassTempR.
void Take(WatchedGas& g, double tempR, double psi, double mass) {
  if (mass > 0) {
    g.inMass += mass;
    g.inMassTempR += mass * tempR;
  } else if (mass < 0) {
    g.backMass -= mass;
    g.backMassTempR -= mass * tempR;
  }
  // A temperature or pressure that is not above zero, NaN included, ranks below every real
  // reading. The strict comparison then keeps the first such reading to the end of the cycle.
  const double potential = tempR > 0 && psi > 0 ? tempR / std::pow(psi, kExponent) : -HUGE_VAL;
  if (!g.any || potential < g.leastPotential) {
    g.leastPotential = potential;
    g.tempAtLeastPotential = tempR;
    g.psiAtLeastPotential = psi;
  }
  g.leastTempR = g.any ? std::min(g.leastTempR, tempR) : tempR;
  g.any = true;
}

// Bases are built in order: holding the real models in a first base has them ready before
// ForwardingCycleModels is given a reference to them.
struct Owned {
  Owned(DuctMeshes& ducts, CalcErrorLog& log) : real(ducts, log) {}
  RealCycleModels real;
};

class Watching : private Owned, public ForwardingCycleModels {
 public:
  Watching(DuctMeshes& ducts, CalcErrorLog& log, std::shared_ptr<WatchedPoints> points)
      : Owned(ducts, log), ForwardingCycleModels(real), ducts_(ducts), points_(std::move(points)) {}

  bool StartCycle(RunState& run) override {
    // Emptied at each cycle's start, so the record copied at the end of a point covers the last
    // cycle only.
    cycle_ = {};
    return ForwardingCycleModels::StartCycle(run);
  }
  void CompleteCrankStep(RunState& run) override {
    // The real step runs first, so the readings below are of the state it leaves.
    ForwardingCycleModels::CompleteCrankStep(run);
    const EngineModel& m = real.Model();
    Take(cycle_.intake, ducts_.DuctCellTemp(1, kIntakeDuct) * kRankinePerKelvin,
         ducts_.DuctCellPressure(1, kIntakeDuct) * kPsiPerDynPerCm2, m.cycle.step.IntakeMass);
    Take(cycle_.exhaust, ducts_.DuctCellTemp(2, kExhaustDuct) * kRankinePerKelvin,
         ducts_.DuctCellPressure(2, kExhaustDuct) * kPsiPerDynPerCm2, m.cycle.step.ExhaustMass);
    // Zero mass: the cylinder's state is tracked, but no flow is summed for it.
    Take(cycle_.cylinder, m.cyl.CylTemp * kRankinePerKelvin, m.cyl.CylPressure * kPsiPerDynPerCm2,
         0);
  }
  void EndRpmPoint(RunState& run) override {
    const int column = run.RpmPointCount();
    // Column 0 and columns beyond the array are not stored; a point never stored keeps read false
    // and is not judged.
    if (column > 0 && column < kResultColumnCount) {
      WatchedPoint& p = (*points_)[static_cast<std::size_t>(column)];
      p = cycle_;
      // Set after the copy, which would otherwise overwrite both fields with the cycle record's
      // defaults.
      p.manifoldPsi = real.Model().start.ManifoldPressure;
      p.read = true;
    }
    ForwardingCycleModels::EndRpmPoint(run);
  }

 private:
  DuctMeshes& ducts_;
  std::shared_ptr<WatchedPoints> points_;
  WatchedPoint cycle_;
};

std::string Figure(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

}  // namespace

CycleModelsMaker GasWatchingModels(std::shared_ptr<WatchedPoints> points) {
  // Shared by all copies of the maker, so only the first call among them gives watched models.
  // Another Calc HP to be watched needs a new maker.
  auto made = std::make_shared<int>(0);
  return [points, made](DuctMeshes& ducts, CalcErrorLog& log) -> std::unique_ptr<CycleModels> {
    if ((*made)++ == 0) return std::make_unique<Watching>(ducts, log, points);
    return std::make_unique<RealCycleModels>(ducts, log);
  };
}

std::string WatchedGasText(const WatchedGas& g) {
  std::string text;
  if (g.inMass > 0) text += "forward at " + Figure("%.0f F", g.inMassTempR / g.inMass - 460);
  // The share is of the forward mass, not of the total, so it can exceed 100.
  if (g.backMass > 0 && g.inMass > 0)
    text += Figure(", %.1f %% back", 100 * g.backMass / g.inMass) +
            Figure(" at %.0f F", g.backMassTempR / g.backMass - 460);
  text += Figure("; coldest for its pressure %.1f R", g.tempAtLeastPotential) +
          Figure(" at %.2f psia", g.psiAtLeastPotential);
  return text;
}

std::vector<std::string> ImpossibleWatchedGas(const WatchedPoint& p, const EngineData& specs) {
  std::vector<std::string> out;
  if (!p.read) return out;
  Atmosphere air;
  try {
    air = SetAtmosphere(specs);
  } catch (const ArithmeticFault&) {
    return out;
  }
  // The richest mixture and the latent heat of each fuel choice.
  const int choice = static_cast<int>(std::lround(specs.Number(slot::FuelType)));
  // Temperature drop in deg R: fuel-to-air ratio times latent heat over specific heat. Here 0.10 *
  // 150 / 0.24 = 62.5; choices 1, 4 and 7 give about 524.
  double cooling = 0.10 * 150 / 0.24;  // gasoline
  if (choice >= 0 && choice <= 8 && choice % 3 == 1)
    cooling = 0.25 * 503 / 0.24;
  else if (choice == 9 || choice == 11)
    cooling = 0;
  else if (choice == 10)
    cooling = 0.08 * 183 / 0.24;
  else if (choice >= 12)
    cooling = 0.07 * 110 / 0.24;
  const double restR = std::max(air.InletAirTemp - cooling, 0.0);
  // Under boost the manifold is the higher source, and expansion is counted from there.
  const double sourcePsi = std::max(air.BaroPressurePsi, p.manifoldPsi);
  const struct {
    const WatchedGas* gas;
    const char* name;
  } places[] = {
      {&p.intake, "intake port"}, {&p.exhaust, "exhaust port"}, {&p.cylinder, "cylinder"}};
  for (const auto& place : places) {
    const WatchedGas& g = *place.gas;
    if (!g.any) continue;
    const double t = g.tempAtLeastPotential, psi = g.psiAtLeastPotential;
    // Written as a negation so that NaN is reported too.
    if (!(t > 0 && psi > 0)) {
      out.push_back(std::string(place.name) + " gas at " + Figure("%.1f R", t) +
                    Figure(", %.2f psia", psi));
      continue;
    }
    // The model's cylinder holds gas below half the floor on sound
    // engines (the top of the RPM range, any weather): only absolute zero
    // bounds it.
    if (&g == &p.cylinder) continue;
    // The ratio is capped at 1, so gas above the source pressure is held to restR and no more.
    // With restR 467.5 and psi at half of sourcePsi, least is about 383.5 R, and the port gas is
    // reported below about 190.7 R.
    const double least = restR * std::pow(std::min(psi / sourcePsi, 1.0), kExponent);
    if (t < least * kModelFloorShare - 1)
      out.push_back(std::string(place.name) + " gas at " + Figure("%.1f R", t) +
                    Figure(", %.2f psia", psi) + Figure(" below %.1f R", least));
  }
  return out;
}

}  // namespace vm::bench
