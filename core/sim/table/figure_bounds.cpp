#include "sim/table/figure_bounds.h"

#include <algorithm>
#include <cmath>

#include "engine/spec_slots.h"
#include "platform/guarded.h"
#include "sim/models/atmosphere.h"
#include "sim/models/burn/fuel_props.h"
#include "sim/models/burn/wiebe_law.h"

namespace vm {
namespace {

constexpr double kReachInHgPerPsi = 2.036;
// No station's barometer reads more: the bound of a vacuum where the specs
// are unknown.
constexpr double kReachHighestBarometerInHg = 32.1;
constexpr double kReachRankineAtZeroF = 460;
// Air: specific heat at constant pressure, BTU/(lb F); ratio of specific
// heats.
constexpr double kReachAirCp = 0.24;
constexpr double kReachAirGamma = 1.4;
constexpr double kReachFtLbfPerBtu = 778;
constexpr double kReachBtuPerHourPerHp = 2545;
// Burning in air's oxygen releases about 1300 BTU per lb of air whatever the
// fuel (Thornton's rule); the most any fuel choice's own figure reaches is
// below this. It bounds the fuel a brake horsepower needs.
constexpr double kReachMostHeatPerAirLb = 1450;
// The model releases its fuel's heat value (erg/g) at a fuel-air ratio of
// 0.068 per lb of charge burnt: BTU per lb = erg/g / 2.326e7.
constexpr double kReachModelFuelAir = 0.068;
constexpr double kReachErgPerGramPerBtuPerLb = 2.326e7;

constexpr double kReachFtLbfPerMinutePerHp = 33000;
constexpr double kReachPercent = 0.01;
// The air row is the charge less this share of the fuel-air ratio: the
// volume the fuel takes of it.
constexpr double kReachFuelVolumeShare = 0.35;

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
  const double dynoLoss = specs.Number(slot::ChassisDynoLoss);
  if (std::isfinite(dynoLoss)) b.mostDynoShare = std::max(1.0, 1 - dynoLoss * kReachPercent);
  Atmosphere air;
  try {
    air = SetAtmosphere(specs);
  } catch (const ArithmeticFault&) {
    return b;
  }
  if (!(std::isfinite(air.BaroPressurePsi) && air.BaroPressurePsi > 0)) return b;
  b.baroPsi = b.stationPsi.emplace(air.BaroPressurePsi);
  if (std::isfinite(air.AirDensity) && air.AirDensity > 0) b.airDensity = air.AirDensity;
  if (std::isfinite(air.VaporMassFraction) && air.VaporMassFraction >= 0)
    b.vaporMassFraction = air.VaporMassFraction;

  // The charge: no colder than the inlet air the weather gives (an
  // intercooler cools a compressed charge toward it, never below), less
  // what the fuel takes evaporating whole at the richest mixture it is run
  // at. The row is the charge's mass-averaged temperature in the cylinder,
  // no jet's: it does not fall as gas speeds through a valve.
  const FuelReach fuel = FuelReachOf(specs);
  const double evaporation = fuel.richestFuelAir * fuel.latentHeat / kReachAirCp;
  const double coldestR = air.InletAirTemp - evaporation;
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
  // The most indicated power a cubic foot a minute of the air row gives:
  // the row counts the charge at the inlet air's density after taking off
  // the share the fuel's volume displaces (at most that of the richest
  // mixture); all of its oxygen burnt, at the Otto efficiency.
  // The heat is the model's own for the fuel chosen: its heat value per lb
  // of air burnt (a diesel's already that of its lean mixture; a spark
  // engine's leaner mixture releases its share of it), which for some fuels
  // lies above the fuel's real one. A settled cycle burns no more air than
  // flowed in it: the air row's, with the room the fuel took given back.
  int fuelRun = 0;
  const double choice = specs.Number(slot::FuelType);
  if (!(choice >= 0 && choice < kFuelChoiceCount)) return b;
  const FuelProps props = SetFuelProps(specs, air.VaporMassFraction, fuelRun);
  if (fuelRun != 0 || !(props.FuelHeatValue > 0)) return b;
  const double heatPerAirLb =
      props.FuelHeatValue * kReachModelFuelAir / kReachErgPerGramPerBtuPerLb;
  b.stoichFuelAir = props.StoichFuelAir;
  b.leanCutsHeat = props.FuelKind < kFirstDieselFuelKind;
  if (b.airDensity) {
    const double airLbPerCfm =
        *b.airDensity / (1 - kReachFuelVolumeShare * fuel.richestFuelAir);
    b.mostHpPerAirCfm =
        airLbPerCfm * heatPerAirLb * otto * kReachFtLbfPerBtu / kReachFtLbfPerMinutePerHp;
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
