#include "support/figure_oracle.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "engine/spec_slots.h"
#include "platform/guarded.h"
#include "sim/models/atmosphere.h"
#include "sim/table/result_rows.h"

namespace vm::bench {
namespace {

// Air: specific heat at constant pressure, BTU/(lb F); ratio of specific
// heats; gas constant, ft lbf/(lb R).
constexpr double kAirCp = 0.24;
constexpr double kAirGamma = 1.4;
constexpr double kAirGasConstant = 53.35;
constexpr double kFtLbfPerBtu = 778;
constexpr double kBtuPerHourPerHp = 2545;
constexpr double kRankineAtZeroF = 460;
constexpr double kInHgPerPsi = 2.036;
// The table's peak pressure is gauge against a fixed 14.2 psi.
constexpr double kPeakPressureAtmosphere = 14.2;
// Thornton's rule: burning in air's oxygen releases about 1300 BTU per lb of
// air whatever the fuel; the most any fuel choice here quotes is below this.
constexpr double kMostHeatPerAirLb = 1450;
// No intake tuning fills a cylinder twice over at its manifold's density.
constexpr double kMostTuningFill = 2;
// What rounding a cell to its digits may move a figure.
constexpr double kRoundingF = 1, kRoundingPsi = 1, kRoundingPercent = 0.5, kRoundingShare = 0.01;

struct Fuel {
  double richestFuelAir;  // lb fuel per lb air: no engine runs richer
  double latentHeat;      // BTU per lb evaporated in the charge (0: a gas)
  double stoichFuelAir;   // lb fuel per lb air that the air's oxygen burns
};

// The fuel choice: three gasolines and alcohols in three grades, propane as
// a gas and as a liquid, natural gas, then the diesels.
Fuel FuelOf(const EngineData& specs) {
  const int choice = static_cast<int>(std::lround(specs.Number(slot::FuelType)));
  if (choice >= 0 && choice <= 8)
    return choice % 3 == 1 ? Fuel{0.25, 503, 0.155}   // methanol, the coolest alcohol
                           : Fuel{0.10, 150, 0.068};  // gasoline
  if (choice == 9) return {0.08, 0, 0.064};           // propane gas
  if (choice == 10) return {0.08, 183, 0.064};        // propane liquid
  if (choice == 11) return {0.07, 0, 0.058};          // natural gas
  return {0.07, 110, 0.069};                          // diesel
}

std::optional<double> Cell(const RunResults& results, int column, int row) {
  if (!ResultCellWritten(results, column, row)) return std::nullopt;
  const std::string& text =
      results.ResultsTable[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)];
  const char* start = text.c_str();
  while (*start == ' ') ++start;
  char* end = nullptr;
  const double value = std::strtod(start, &end);
  if (end == start || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::string Said(const char* what, double figure, const char* relation, double bound) {
  char text[160];
  std::snprintf(text, sizeof text, "%s %.4g %s %.4g", what, figure, relation, bound);
  return text;
}

}  // namespace

std::vector<OracleFinding> OracleOutside(const RunResults& results, const EngineData& specs,
                                         int column) {
  std::vector<OracleFinding> out;
  Atmosphere air;
  try {
    air = SetAtmosphere(specs);
  } catch (const ArithmeticFault&) {
    return out;
  }
  const Fuel fuel = FuelOf(specs);
  const auto value = [&](int row) { return Cell(results, column, row); };
  const auto outside = [&](int row, std::string why) { out.push_back({row, std::move(why)}); };

  // The coldest charge: the inlet air, less what the richest mixture of the
  // fuel takes evaporating whole, then expanded to sonic speed through a
  // choked valve, where gas cools to 2/(gamma + 1) of its stagnation
  // temperature and no further.
  const double evaporation = fuel.richestFuelAir * fuel.latentHeat / kAirCp;
  const double coldestR = std::max(0.0, (air.InletAirTemp - evaporation) * 2 / (kAirGamma + 1));
  const double coldestF = coldestR - kRankineAtZeroF - kRoundingF;
  if (const auto t = value(row::IntakeTempRow); t && *t < coldestF)
    outside(row::IntakeTempRow, Said("charge", *t, "below the coldest", coldestF));
  // Where fuel burns, the exhaust and the hottest gas of the cycle are
  // never colder than the charge.
  const auto fuelFlow = value(row::FuelFlowRow);
  const bool burns = fuelFlow && *fuelFlow > 0;
  if (const auto t = value(row::ExhaustTempRow); burns && t && *t < coldestF)
    outside(row::ExhaustTempRow, Said("exhaust", *t, "below the coldest charge", coldestF));
  if (const auto t = value(row::PeakTempRow); burns && t && *t < coldestF)
    outside(row::PeakTempRow, Said("peak temperature", *t, "below the coldest charge", coldestF));

  // The manifold's and the exhaust's absolute pressures: the cylinder is
  // open to each in turn, so its peak is never below the lower of them.
  const bool boostRow = results.ResultRowTitles[row::IntakeVacuumRow].rfind("Boo", 0) == 0 ||
                        (results.ResultRowTitles[row::IntakeVacuumRow].empty() &&
                         specs.Number(SectionStart[9] - 1) != 0);
  std::optional<double> manifold;
  if (const auto intake = value(row::IntakeVacuumRow))
    manifold =
        boostRow ? air.BaroPressurePsi + *intake : air.BaroPressurePsi - *intake / kInHgPerPsi;
  std::optional<double> exhaust;
  if (const auto back = value(row::ExhaustBackPressureRow)) exhaust = air.BaroPressurePsi + *back;
  if (const auto peak = value(row::PeakPressureRow); peak && manifold && exhaust) {
    const double least = std::min(*manifold, *exhaust) - kRoundingPsi;
    if (*peak + kPeakPressureAtmosphere < least)
      outside(row::PeakPressureRow,
              Said("peak pressure (absolute)", *peak + kPeakPressureAtmosphere,
                   "below the manifold or exhaust", least));
  }

  // The knock index is a ratio of the cycle's end-gas state to its limit.
  if (const auto knock = value(row::KnockIndexRow); knock && *knock < 0)
    outside(row::KnockIndexRow, Said("knock index", *knock, "below", 0));

  // Jets and injectors: no size, duty or pulse below nothing.
  for (const int row : {row::InjectorDutyRow, row::InjectorPulseRow})
    if (const auto metering = value(row); metering && *metering < 0)
      outside(row, Said("fuel metering", *metering, "below", 0));

  // Work from heat: none beyond the air-standard Otto cycle of the
  // compression ratio, which no cycle burning fuel in air passes. Nitrous
  // brings oxygen and heat of its own: those points are left to the rule.
  const double ratio = specs.Number(slot::CompressionRatio);
  const auto nitrous = value(row::NitrousFlowRow);
  if (ratio <= 1 || (nitrous && *nitrous > 0)) return out;
  const double otto = 1 - std::pow(ratio, 1 - kAirGamma);
  if (const auto eff = value(row::ThermalEfficiencyRow);
      eff && *eff > 100 * otto + kRoundingPercent)
    outside(row::ThermalEfficiencyRow,
            Said("thermal efficiency", *eff, "above the Otto limit", 100 * otto));
  // The most work a cycle's charge gives: the cylinder's whole volume filled
  // twice over at the manifold's pressure and the coldest charge, its
  // oxygen burnt, at the Otto efficiency.
  if (manifold && *manifold > 0 && coldestR > 0) {
    const double density = *manifold * 144 / (kAirGasConstant * coldestR);
    const double most = otto * kMostTuningFill * density * ratio / (ratio - 1) * kMostHeatPerAirLb *
                        kFtLbfPerBtu / 144;
    if (const auto bmep = value(row::BmepRow); bmep && *bmep > most * (1 + kRoundingShare))
      outside(row::BmepRow, Said("BMEP", *bmep, "above what the manifold allows", most));
  }
  // Fuel per brake power: no less than the Otto cycle burning it needs.
  const auto power = value(row::PowerRow);
  const double least =
      kBtuPerHourPerHp * fuel.stoichFuelAir / (otto * kMostHeatPerAirLb) * (1 - kRoundingShare);
  if (const auto bsfc = value(row::BsfcRow); bsfc && power && *power > 0 && *bsfc < least)
    outside(row::BsfcRow, Said("BSFC", *bsfc, "below the Otto cycle's", least));
  return out;
}

}  // namespace vm::bench
