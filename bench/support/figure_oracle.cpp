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
// heats.
constexpr double kAirCp = 0.24;
constexpr double kAirGamma = 1.4;
constexpr double kBtuPerHourPerHp = 2545;
constexpr double kRankineAtZeroF = 460;
constexpr double kInHgPerPsi = 2.036;
// The table's peak pressure is gauge against a fixed 14.2 psi.
constexpr double kPeakPressureAtmosphere = 14.2;
// Thornton's rule: burning in air's oxygen releases about 1300 BTU per lb of
// air whatever the fuel; the most any fuel choice here quotes is below this.
constexpr double kMostHeatPerAirLb = 1450;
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
  // fuel takes evaporating whole. The row is the charge in the cylinder,
  // averaged over its mass: no jet through a valve.
  // Moving, it counts the energy of its speed: at 1.5 times the port's
  // mean speed, (1.5 v)^2 / (2 cp) with cp in ft lbf/(lb F) x g.
  const double evaporation = fuel.richestFuelAir * fuel.latentHeat / kAirCp;
  const auto portMean = value(row::IntakeVelocityRow);
  const double jet = portMean ? 1.5 * *portMean : 0;
  const double kinetic = jet * jet / (2 * kAirCp * 778 * 32.174);
  const double coldestR = std::max(0.0, air.InletAirTemp - evaporation);
  const double coldestF = coldestR - kinetic - kRankineAtZeroF - kRoundingF;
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

  // The knock index: a knock integral of 0 or more, times 1 + 0.006 (T -
  // 610) for a charge T below 610 deg R (negative below 443.3), times 1 - 12
  // x the air's water vapour share, times a fuel grade factor of 0.7 to 1;
  // raised to 1 where nitrous flows. Its sign is known where the charge's
  // factor and the vapour's are clearly of one sign each.
  const auto nitrousFlow = value(row::NitrousFlowRow);
  const bool nitrousFlows = nitrousFlow && *nitrousFlow > 0;
  if (const auto knock = value(row::KnockIndexRow)) {
    if (nitrousFlows && *knock < 0.95)
      outside(row::KnockIndexRow, Said("knock index with nitrous", *knock, "below", 1));
    const auto charge = value(row::IntakeTempRow);
    if (!nitrousFlows && charge && std::abs(*knock) >= 0.05) {
      const double t = *charge + kRankineAtZeroF;
      const double tempFactor = 1 + (t - 610) * 0.006;
      const double vaporFactor = 1 - 12 * air.VaporMassFraction;
      const bool tempSure = std::abs(tempFactor) > 0.006 * kRoundingF;
      const bool vaporSure = std::abs(vaporFactor) > 0.01;
      if (tempSure && vaporSure && (tempFactor * vaporFactor > 0) != (*knock > 0))
        outside(row::KnockIndexRow,
                Said("knock index", *knock, "of a sign the charge and air do not give at",
                     tempFactor * vaporFactor));
    }
  }

  // Jets and injectors: no size, duty or pulse below nothing.
  for (const int row : {row::InjectorDutyRow, row::InjectorPulseRow})
    if (const auto metering = value(row); metering && *metering < 0)
      outside(row, Said("fuel metering", *metering, "below", 0));

  // The pumping loop: never more than twice the highest pressure the gas
  // is pushed out against (the exhaust's, absolute, or the cycle's peak).
  if (const auto imep = value(row::ImepRow)) {
    double pushed = -1;
    if (exhaust) pushed = *exhaust;
    if (const auto peak = value(row::PeakPressureRow))
      pushed = std::max(pushed, *peak + kPeakPressureAtmosphere);
    const double least = pushed >= 0 ? -2 * pushed - kRoundingPsi : -150;
    if (*imep < least) outside(row::ImepRow, Said("IMEP", *imep, "below the pumping loop", least));
  }

  // Volumetric efficiency: tuning fills a cylinder to 160 % at most at the
  // station's pressure; boost raises that by the manifold's share of it.
  if (const auto ve = value(row::VolEffRow)) {
    double boost = 1;
    if (manifold) boost = std::max(boost, (*manifold + kRoundingPsi) / air.BaroPressurePsi);
    if (const auto sc = value(row::ScPressureRatioRow); sc && *sc > boost) boost = *sc;
    if (*ve > 160 * boost) outside(row::VolEffRow, Said("VE", *ve, "above tuning's", 160 * boost));
  }

  // Work from heat: none beyond the air-standard Otto cycle of the
  // compression ratio, which no cycle burning fuel in air passes. Nitrous
  // brings oxygen and heat of its own: those points are left to the rule.
  const double ratio = specs.Number(slot::CompressionRatio);
  if (ratio <= 1 || nitrousFlows) return out;
  const double otto = 1 - std::pow(ratio, 1 - kAirGamma);
  if (const auto eff = value(row::ThermalEfficiencyRow);
      eff && *eff > 100 * otto + kRoundingPercent)
    outside(row::ThermalEfficiencyRow,
            Said("thermal efficiency", *eff, "above the Otto limit", 100 * otto));
  // The most power the air row's charge gives: a lb of air a minute is
  // CFM x the inlet density, the row having taken off up to 0.35 x the
  // fuel-air ratio of the charge for the fuel's volume; a cycle holds at
  // most a quarter more than flowed; its oxygen burnt at the Otto
  // efficiency. A minute's BTU over 42.41 is a hp.
  const auto airCfm = value(row::AirFlowRow);
  const auto rpm = value(row::RpmRow);
  if (airCfm && *airCfm >= 0 && rpm && *rpm > 0) {
    const double airLbPerMinute =
        *airCfm * air.AirDensity / (1 - 0.35 * fuel.richestFuelAir) * 1.25;
    const double mostHp = airLbPerMinute * kMostHeatPerAirLb * otto / 42.41;
    if (const auto hp = value(row::PowerRow); hp && *hp > mostHp * 1.01 + 0.5)
      outside(row::PowerRow, Said("power", *hp, "above what the air flow burnt gives", mostHp));
    const double mostTorque = mostHp * 5252 / *rpm;
    if (const auto tq = value(row::TorqueRow); tq && *tq > mostTorque * 1.01 + 0.5)
      outside(row::TorqueRow,
              Said("torque", *tq, "above what the air flow burnt gives", mostTorque));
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
