#include "sim/table/figure_bounds.h"

#include <cmath>

#include "engine/spec_slots.h"
#include "platform/guarded.h"
#include "sim/models/atmosphere.h"

namespace vm {
namespace {

constexpr double kReachInHgPerPsi = 2.036;
// No station's barometer reads more: the bound of a vacuum where the specs
// are unknown.
constexpr double kReachHighestBarometerInHg = 32.1;
constexpr double kReachRankineAtZeroF = 460;
// Air: specific heat at constant pressure, BTU/(lb F); ratio of specific
// heats; gas constant, ft lbf/(lb R).
constexpr double kReachAirCp = 0.24;
constexpr double kReachAirGamma = 1.4;
constexpr double kReachAirGasConstant = 53.35;
constexpr double kReachFtLbfPerBtu = 778;
constexpr double kReachIn2PerFt2 = 144;
constexpr double kReachBtuPerHourPerHp = 2545;
// Gas drawn through a choked valve or throttle reaches sonic speed and no
// more: its static temperature falls to 2 / (gamma + 1) of its stagnation
// temperature at most.
constexpr double kReachSonicTemperatureShare = 2 / (kReachAirGamma + 1);
// Burning in air's oxygen releases about 1300 BTU per lb of air whatever the
// fuel (Thornton's rule); the most any fuel choice's own figure reaches is
// below this.
constexpr double kReachMostHeatPerAirLb = 1450;
// No intake tuning fills a cylinder twice over at its manifold's density.
constexpr double kReachMostTuningFill = 2;

// What a fuel choice can take from the charge and give to the cycle.
struct FuelReach {
  double richestFuelAir;  // lb fuel per lb air: no mixture the models run is richer
  double latentHeat;      // BTU per lb evaporated in the charge; 0 for a gas
  double stoichFuelAir;   // lb fuel per lb air whose oxygen burns it all
};

// The fuel choices: gasolines and alcohols (methanol, the coolest) in three
// grades each, propane as a gas and as a liquid, natural gas, the diesels.
FuelReach FuelReachOf(const EngineData& specs) {
  const double choice = std::floor(specs.Number(slot::FuelType) + 0.5);
  if (choice >= 0 && choice <= 8)
    return std::fmod(choice, 3) == 1 ? FuelReach{0.25, 503, 0.155} : FuelReach{0.1, 150, 0.068};
  if (choice == 9) return {0.08, 0, 0.064};
  if (choice == 10) return {0.08, 183, 0.064};
  if (choice == 11) return {0.07, 0, 0.058};
  return {0.07, 110, 0.069};
}

}  // namespace

FigureBounds BoundsOf(const EngineData& specs) {
  FigureBounds b = BoundsOfUnreadSpecs();
  b.boosted = specs.Number(SectionStart[9] - 1) != 0;
  Atmosphere air;
  try {
    air = SetAtmosphere(specs);
  } catch (const ArithmeticFault&) {
    return b;
  }
  if (!(std::isfinite(air.BaroPressurePsi) && air.BaroPressurePsi > 0)) return b;
  b.baroPsi = b.stationPsi.emplace(air.BaroPressurePsi);
  if (std::isfinite(air.AirDensity) && air.AirDensity > 0) b.airDensity = air.AirDensity;

  // The charge: no colder than the inlet air the weather gives (an
  // intercooler cools a compressed charge toward it, never below), less
  // what the fuel takes evaporating whole at the richest mixture it is run
  // at, and then drawn to sonic speed through a choked valve.
  const FuelReach fuel = FuelReachOf(specs);
  const double evaporation = fuel.richestFuelAir * fuel.latentHeat / kReachAirCp;
  const double coldestR = (air.InletAirTemp - evaporation) * kReachSonicTemperatureShare;
  if (!std::isfinite(coldestR)) return b;
  b.coldestChargeF = std::max(coldestR, 0.0) - kReachRankineAtZeroF;

  // Work from heat: none beyond the air-standard Otto cycle of the
  // compression ratio, which no cycle burning fuel in air passes.
  const double ratio = specs.Number(slot::CompressionRatio);
  if (!(ratio > 1) || !std::isfinite(ratio)) return b;
  const double otto = 1 - std::pow(ratio, 1 - kReachAirGamma);
  b.ottoEfficiency = otto;
  // Fuel per brake power: no less than that cycle burning it all needs.
  b.leastBsfc = kReachBtuPerHourPerHp * fuel.stoichFuelAir / (otto * kReachMostHeatPerAirLb);
  // The most work a cycle's charge gives per psi in the manifold: the
  // cylinder's whole volume (the swept one and its clearance) filled as full
  // as any tuning fills it, with air at the coldest charge's density, all
  // its oxygen burnt, at the Otto efficiency.
  if (coldestR > 0) {
    const double densityPerPsi = kReachIn2PerFt2 / (kReachAirGasConstant * coldestR);
    b.mostBmepPerManifoldPsi = otto * kReachMostTuningFill * densityPerPsi * ratio / (ratio - 1) *
                               kReachMostHeatPerAirLb * kReachFtLbfPerBtu / kReachIn2PerFt2;
  }
  return b;
}

FigureBounds BoundsOfUnreadSpecs() {
  FigureBounds b;
  b.baroPsi = kReachHighestBarometerInHg / kReachInHgPerPsi;
  return b;
}

FigureBounds BoundsOfSpecsRead(const EngineData* specs) {
  return specs ? BoundsOf(*specs) : BoundsOfUnreadSpecs();
}

}  // namespace vm
