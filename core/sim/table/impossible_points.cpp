#include "sim/table/impossible_points.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "platform/number_forms.h"
#include "platform/trim_blanks.h"
#include "sim/table/result_rows.h"

namespace vm {
namespace {

constexpr double kBoundMostEfficiency = 100;              // %
constexpr double kBoundLeastImep = -150;                  // psi: ten atmospheres of pumping
constexpr double kBoundMostVolEffPerPressureRatio = 160;  // %: beyond any intake tuning
// The exhaust stroke pushes against the exhaust's pressure and the drop
// across its valve: never twice the higher of that and the cycle's peak.
constexpr double kBoundPumpingValveShare = 2;
// The gas through an intake port runs at most half as fast again as the
// mean speed its row gives.
constexpr double kBoundPeakPortSpeedShare = 1.5;
// Twice air's specific heat, in (ft/s)^2 per deg F: 2 x 0.24 BTU/(lb F) x
// 778 ft lbf/BTU x 32.174 lb ft/(lbf s^2).
constexpr double kBoundTwoCpFt2PerS2PerF = 2 * 0.24 * 778 * 32.174;
constexpr double kBoundHpTorqueRpm = 5252;  // torque = hp x 5252 / RPM
constexpr double kBoundRoundingHp = 0.5;
constexpr double kBoundRankineAtZeroF = 460;  // absolute zero, as the run counts it
// The exhaust temperature row shows 200 deg F above the gas's quotient.
constexpr double kBoundExhaustTempAddedF = 200;
// The model's own steps cool a port's gas below what reversible expansion
// allows: sound engines on every weather and fuel hold it down to nine
// tenths of that, while gas no engine holds lies far below (ports' gas at
// 2 deg R, a hundredth of it). Half of it is the port gas's floor.
constexpr double kBoundGasShare = 0.5;
constexpr double kBoundPeakPressureAtmospherePsi = 14.2;  // what the peak pressure row leaves out
constexpr double kBoundInHgPerPsi = 2.036;
constexpr double kBoundIn3PerFt3 = 1728;
constexpr double kBoundMepPsiPerTorquePerIn3 = 150.8;  // four strokes: MEP = 150.8 x torque / in3
// The trapped charge is the delivered one less what short-circuits,
// plus residual gas: it never falls below a quarter of it.
constexpr double kBoundLeastTrappedPerDelivered = 0.25;
// What rounding to a cell's digits may move a figure formed from others.
constexpr double kBoundRoundingShare = 0.03;
constexpr double kBoundRoundingVolEff = 0.3;  // %
// What rounding a figure to its cell's digits may move it, against a bound
// of the specs.
constexpr double kBoundRoundingF = 1;
constexpr double kBoundRoundingPsi = 1;
constexpr double kBoundRoundingPercent = 0.5;
constexpr double kBoundRoundingFraction = 0.01;
// The knock index's factor of the charge's temperature is 0 at this
// charge, deg R (1 + (T - 610) x 0.006), and its factor of the air's water
// vapour is 1 - this weight x the vapour's share.
constexpr double kBoundKnockChargeTurnR = 610 - 1 / 0.006;
constexpr double kBoundKnockVaporWeight = 12;
constexpr double kBoundRoundingKnock = 0.05;
// Nitrous brings heat of its own: decomposing, a lb of it gives about 800
// BTU, some 30 % beyond the heat of the fuel it is run with. So the work a
// cycle gives from the fuel's heat may pass the Otto limit by as much.
constexpr double kBoundNitrousHeatShare = 1.3;
// And oxygen: a lb of nitrous holds the oxygen of 1.57 lb of air, and its
// decomposition the heat of some 0.6 lb more.
constexpr double kBoundNitrousAirEquivalent = 2.2;

// The number a written cell holds; nothing when it is blank or no number.
std::optional<double> CellValue(const RunResults& results, int column, int row) {
  if (!ResultCellWritten(results, column, row)) return std::nullopt;
  const std::string text = TrimBlanks(
      results.ResultsTable[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)]);
  const auto value = TypedNumber(text, false);
  if (!value || !std::isfinite(*value)) return std::nullopt;
  return value;
}

// Reads one point's figures and says which are outside their rows' bounds.
class PointRule {
 public:
  PointRule(const RunResults& results, const FigureBounds& bounds, int column)
      : results_(results), bounds_(bounds), column_(column) {}

  std::vector<NotPhysicalFigure> Found() {
    // The figures every point is read by: without them there is no result.
    const struct {
      int row;
      const char* name;
    } kNeeded[] = {{row::TorqueRow, "torque"},
                   {row::PowerRow, "power"},
                   {row::VolEffRow, "volumetric efficiency"},
                   {row::AirFlowRow, "air flow"}};
    for (const auto& needed : kNeeded)
      if (!Value(needed.row)) Out(needed.row, std::string("no ") + needed.name);
    if (!found_.empty()) return found_;

    const double rpm = Value(row::RpmRow).value_or(0);
    const double torque = *Value(row::TorqueRow), power = *Value(row::PowerRow);
    const double volEff = *Value(row::VolEffRow), air = *Value(row::AirFlowRow);
    const bool work = torque > 0 || power > 0;
    const double baroPsi = bounds_.baroPsi;

    // Flows. The air row is the net charge through the intake valves (the
    // signed step masses summed over the settled cycle) x RPM / 2 x
    // cylinders / the inlet density, less the fuel's room; the fuel row the
    // same charge x 60 x the fuel-air ratio; the VE row the air row, times
    // the trapped share of it (at most 1), over the displacement swept.
    // Each is a net of the cycle's flows: below 0 the cycle gave out more
    // gas through its intake than it took in, which the reduction itself
    // counts a calculation error. So none below 0, and no work out of
    // nothing drawn in or burnt.
    if (volEff < 0)
      Out(row::VolEffRow, "a volumetric efficiency below 0" + Shown(row::VolEffRow, "%"));
    if (air < 0) Out(row::AirFlowRow, "an air flow below 0" + Shown(row::AirFlowRow, "CFM"));
    const auto fuel = Value(row::FuelFlowRow);
    if (work && air == 0)
      Out(row::AirFlowRow, "power from no air flow" + Shown(row::AirFlowRow, "CFM"));
    if (work && fuel && *fuel <= 0)
      Out(row::FuelFlowRow, "power from no fuel" + Shown(row::FuelFlowRow, "lb/hr"));
    else if (fuel && *fuel < 0)
      Out(row::FuelFlowRow, "a fuel flow below 0" + Shown(row::FuelFlowRow, "lb/hr"));

    // Volumetric efficiency: within what intake tuning gives without boost,
    // times the manifold's pressure over the station's (or the
    // supercharger's ratio, where the manifold is not read), and what the
    // air flow, displacement and RPM make it: the formula above, its
    // trapped share between a quarter and 1.
    const auto ratio = Value(row::ScPressureRatioRow);
    double pressureRatio = ratio && *ratio > 1 ? *ratio : 1;
    if (const auto manifoldPsi = ManifoldPsi(); manifoldPsi && *bounds_.stationPsi > 0)
      pressureRatio =
          std::max(pressureRatio, (*manifoldPsi + kBoundRoundingPsi) / *bounds_.stationPsi);
    if (volEff > kBoundMostVolEffPerPressureRatio * pressureRatio)
      Out(row::VolEffRow, "a volumetric efficiency beyond the " +
                              Whole(kBoundMostVolEffPerPressureRatio * pressureRatio) +
                              " % any intake tuning gives" + Shown(row::VolEffRow, "%"));
    const auto delivered = DeliveryRatio(rpm, air);
    if (delivered && volEff >= 0 &&
        (volEff > *delivered * (1 + kBoundRoundingShare) + kBoundRoundingVolEff ||
         volEff < *delivered * kBoundLeastTrappedPerDelivered * (1 - kBoundRoundingShare) -
                      kBoundRoundingVolEff))
      Out(row::VolEffRow, "a volumetric efficiency that the air flow does not give (the table's " +
                              Trimmed(row::VolEffRow) + " % beside its " +
                              Trimmed(row::AirFlowRow) + " CFM)");

    // Pressures, each a pressure the run held: the vacuum row the station's
    // less the manifold's (in Hg, or its boost in psi), the back pressure
    // row the exhaust's less the station's, the peak row the cylinder's
    // highest less 14.2 psi. None at or below a vacuum.
    const auto vacuum = Value(row::IntakeVacuumRow);
    if (vacuum) {
      const bool boost = Boosted();
      if (boost ? *vacuum <= -baroPsi : *vacuum >= baroPsi * kBoundInHgPerPsi)
        Out(row::IntakeVacuumRow,
            std::string(boost ? "a boost" : "an intake vacuum") +
                " beyond the barometric pressure of " +
                (boost ? Tenths(baroPsi) + " psi" : Tenths(baroPsi * kBoundInHgPerPsi) + " in Hg") +
                Shown(row::IntakeVacuumRow, boost ? "psi" : "in Hg"));
    }
    const auto back = Value(row::ExhaustBackPressureRow);
    if (back && *back <= -baroPsi)
      Out(row::ExhaustBackPressureRow, "an exhaust back pressure below a vacuum (-" +
                                           Tenths(baroPsi) + " psi)" +
                                           Shown(row::ExhaustBackPressureRow, "psi"));
    const auto peak = Value(row::PeakPressureRow);
    if (peak && *peak <= -kBoundPeakPressureAtmospherePsi)
      Out(row::PeakPressureRow,
          "a peak pressure below a vacuum (-14.2 psi)" + Shown(row::PeakPressureRow, "psi"));
    // The pumping loop: the cylinder pushes its gas out against the
    // exhaust and draws it in from the manifold, so the work it spends a
    // cycle is within the exhaust's absolute pressure (and the peak of the
    // cycle, which the pressure pushing out never passes), as much again
    // for the drop across the valve; an indicated mean pressure below the
    // loop's is no engine's. Where the table has neither, no loop passes
    // ten atmospheres.
    const auto imep = Value(row::ImepRow);
    if (imep && *imep < LeastImep())
      Out(row::ImepRow, "an indicated mean pressure below the " + Whole(LeastImep()) +
                            " psi of any pumping loop" + Shown(row::ImepRow, "psi"));

    // The peak: the cylinder is open to the manifold as it fills and to
    // the exhaust as it empties, so the highest pressure of its cycle is
    // never below the lower of theirs.
    const auto manifold = ManifoldPsi();
    if (peak && manifold && back && bounds_.stationPsi &&
        *peak + kBoundPeakPressureAtmospherePsi <
            std::min(*manifold, *bounds_.stationPsi + *back) - kBoundRoundingPsi)
      Out(row::PeakPressureRow, "a peak pressure below the manifold's and the exhaust's" +
                                    Shown(row::PeakPressureRow, "psi"));

    const auto nitrousFlow = Value(row::NitrousFlowRow);
    const bool nitrous = nitrousFlow && *nitrousFlow > 0;

    // Temperatures. The peak row is the hottest the cylinder's gas was,
    // max over the cycle's steps of its temperature, less 460: a gas the
    // engine held, which is above absolute zero and, where fuel burns,
    // never colder than the charge it burnt (less what the port's speed
    // takes, v^2 / 2 cp, and rounding). Outside, it voids its point.
    const bool burns = fuel && *fuel > 0;
    const double speedCooling = SpeedCooling();
    if (const auto peakTemp = Value(row::PeakTempRow)) {
      if (*peakTemp <= -kBoundRankineAtZeroF)
        Out(row::PeakTempRow, "a peak temperature of " + Degrees(*peakTemp) +
                                  " (the table's), at or below absolute zero (-460 deg F)");
      else if (bounds_.coldestChargeF && burns &&
               *peakTemp < *bounds_.coldestChargeF - speedCooling - kBoundRoundingF)
        Out(row::PeakTempRow, "a peak temperature of " + Degrees(*peakTemp) +
                                  " (the table's), below the coldest charge this engine's air "
                                  "and fuel give (" +
                                  Degrees(*bounds_.coldestChargeF - speedCooling) + ")");
    }
    // The intake and exhaust rows are quotients with signed terms (see
    // PortQuotient): marked alone. The gas behind them, where the run read
    // it, is bounded itself and voids its point where no engine holds it.
    PortQuotient(row::IntakeTempRow, "an intake temperature",
                 "the gas flowing back into the port against the charge", "flowing in",
                 "flows back", &GasReadings::intakePort, 0);
    PortQuotient(row::ExhaustTempRow, "an exhaust temperature",
                 "the gas flowing back into the cylinder against the gas leaving", "flowing out",
                 "flows back in", &GasReadings::exhaustPort, kBoundExhaustTempAddedF);
    ImpossibleGas();

    // The knock index rates the other figures and is no figure of the
    // engine's own: one no charge and air can give is marked alone. Its
    // charge factor reads the intake row, the same quotient, so a sign
    // that row gives is the index's own.
    KnockIndex(nitrous);

    // The carburettor's jets, or the injectors' duty and pulse width: none
    // below nothing. They size the metering the engine would need, and are
    // no figure of the engine's own: such a figure is marked alone.
    const struct {
      int row;
      const char* name;
    } kMetering[] = {{row::InjectorDutyRow, "a primary jet or injector duty below 0"},
                     {row::InjectorPulseRow, "a secondary jet or injector pulse width below 0"}};
    for (const auto& m : kMetering) {
      const auto value = Value(m.row);
      if (value && *value < 0) Out(m.row, m.name + Shown(m.row, ""), false);
    }

    // Brake work: the BMEP row is 150.8 x the brake torque / displacement,
    // the brake torque the indicated less friction, the flywheel's
    // acceleration and the supercharger's drive, each of which takes and
    // none gives; the dyno reads all of it at most.
    const auto bmep = Value(row::BmepRow);
    const auto fmep = Value(row::FmepRow);
    const bool bmepPastIndicated = bmep && imep && fmep &&
                                   *bmep > std::max(*imep - *fmep, 0.0) * bounds_.mostDynoShare *
                                                   (1 + kBoundRoundingFraction) +
                                               kBoundRoundingPsi;
    if (bmepPastIndicated)
      Out(row::BmepRow,
          "a BMEP beyond the indicated mean pressure less friction" + Shown(row::BmepRow, "psi"));

    // Work. The IMEP row is 150.8 x the indicated torque / displacement,
    // the indicated torque the cycle's p dV x RPM x cylinders: never more
    // than the heat the charge released at the Otto efficiency of the
    // compression ratio. The air row is the net charge through the intake
    // valves x RPM / 2 x cylinders / the inlet air's density, less the
    // fuel's volume; the model burns the charge it traps, the heat value
    // of its fuel per lb of air, less a lean mixture's unburnt share
    // (figure_bounds.h). Nitrous adds its oxygen and its own heat. The
    // brake rows (power, torque, their dyno's share, BMEP) are the
    // indicated less what friction, the flywheel and a supercharger take,
    // so the same heat bounds them.
    if (bounds_.mostHpPerAirCfm && air >= 0 && rpm > 0) {
      double most = *bounds_.mostHpPerAirCfm * air * LeanShare(air);
      if (nitrous && bounds_.airDensity && air > 0)
        most *= (1 + kBoundNitrousAirEquivalent * *nitrousFlow / (air * 60 * *bounds_.airDensity)) *
                kBoundNitrousHeatShare;
      else if (nitrous)
        most = std::numeric_limits<double>::infinity();
      const double slack = 1 + kBoundRoundingFraction;
      const double dyno = bounds_.mostDynoShare;
      const std::string flow = "the air flow's " + Trimmed(row::AirFlowRow) + " CFM";
      if (power > most * dyno * slack + kBoundRoundingHp)
        Out(row::PowerRow, "a power of " + Trimmed(row::PowerRow) +
                               " hp (the table's), beyond the " + Whole(most * dyno) + " hp " +
                               flow + " burnt gives");
      const double mostTorque = most * kBoundHpTorqueRpm / rpm;
      if (torque > mostTorque * dyno * slack + kBoundRoundingHp)
        Out(row::TorqueRow, "a torque of " + Trimmed(row::TorqueRow) +
                                " lb-ft (the table's), beyond the " + Whole(mostTorque * dyno) +
                                " lb-ft " + flow + " burnt gives");
      if (const auto swept = Displacement()) {
        const double mostMep = mostTorque * kBoundMepPsiPerTorquePerIn3 / *swept;
        if (imep && *imep > mostMep * slack + kBoundRoundingPsi)
          Out(row::ImepRow, "an IMEP of " + Trimmed(row::ImepRow) +
                                " psi (the table's), beyond the " + Whole(mostMep) + " psi " +
                                flow + " burnt gives");
        else if (bmep && !bmepPastIndicated && *bmep > mostMep * slack + kBoundRoundingPsi)
          Out(row::BmepRow, "a BMEP of " + Trimmed(row::BmepRow) +
                                " psi (the table's), beyond the " + Whole(mostMep) + " psi " +
                                flow + " burnt gives");
      }
    }

    // Shares of the charge, each a product or quotient of signed step
    // masses. The residual row is 100 x the product, over the intake's
    // steps, of (cylinder mass - m) / cylinder mass, m the step's signed
    // mass in (capped at 95 % at intake closing): back flow raises it, a
    // step bringing in more than the cylinder held turns it below 0. The
    // short-circuit row is 100 x the sum of (1 - the residual) x the
    // exhaust's outflow over the overlap, over the net charge through the
    // intake valve, which back flow shrinks toward 0: any figure at all.
    // Outside 0-100 % either is no share of any charge, and is marked
    // alone; the point stands by its other figures.
    const struct {
      int row;
      const char* name;
    } kShares[] = {{row::ResidualFractionRow, "a residual fraction"},
                   {row::ShortCircuitRow, "a short-circuited share of the charge"}};
    for (const auto& s : kShares) {
      const auto value = Value(s.row);
      if (value && (*value < 0 || *value > kBoundMostEfficiency))
        Out(s.row,
            std::string(s.name) + " of " + Trimmed(s.row) +
                " % (the table's), outside 0-100 %: a quotient of signed step masses",
            false);
    }

    // The indicated thermal efficiency is written at every point, blank
    // where the fuel's heat could not form it: 100 x the indicated power x
    // 2545 over the fuel row x the fuel's heat per lb: the model burns the
    // same net charge the fuel row counts, so more work out than the heat,
    // past the Otto limit, or work spent rather than gained, is no
    // engine's.
    const auto thermal = Value(row::ThermalEfficiencyRow);
    if (!thermal && ResultCellWritten(results_, column_, row::ThermalEfficiencyRow))
      Out(row::ThermalEfficiencyRow,
          "an indicated thermal efficiency ('Thermal Eff, %') that can not be formed");
    else if (thermal && *thermal > kBoundMostEfficiency)
      Out(row::ThermalEfficiencyRow,
          "an indicated thermal efficiency ('Thermal Eff, %') above 100 %" +
              Shown(row::ThermalEfficiencyRow, "%"));
    else if (thermal && bounds_.ottoEfficiency &&
             *thermal > kBoundMostEfficiency * *bounds_.ottoEfficiency *
                                (nitrous ? kBoundNitrousHeatShare : 1) +
                            kBoundRoundingPercent)
      Out(row::ThermalEfficiencyRow,
          "an indicated thermal efficiency ('Thermal Eff, %') above the " +
              Tenths(kBoundMostEfficiency * *bounds_.ottoEfficiency *
                     (nitrous ? kBoundNitrousHeatShare : 1)) +
              " % the air-standard cycle of the compression ratio gives" +
              Shown(row::ThermalEfficiencyRow, "%"));
    else if (thermal && *thermal < 0)
      // Where the cylinders spend more work pumping than they gain (an
      // indicated mean pressure of 0 or below) the efficiency is not
      // defined, and is marked alone; beside indicated work it is no
      // engine's.
      Out(row::ThermalEfficiencyRow,
          (imep && *imep <= 0 ? "an indicated thermal efficiency ('Thermal Eff, %') where there "
                                "is no indicated work"
                              : "an indicated thermal efficiency ('Thermal Eff, %') below 0") +
              Shown(row::ThermalEfficiencyRow, "%"),
          !(imep && *imep <= 0));

    // Formed from the brake power: the mechanical efficiency 100 x (the
    // indicated power less friction and the supercharger's drive) / the
    // indicated, the BSFC the fuel rows over the same: not defined where
    // there is no brake power, and a share of the indicated power within
    // 0-100 % where there is.
    const bool brakePower = power > 0;
    const auto mechanical = Value(row::MechanicalEfficiencyRow);
    if (mechanical && !brakePower)
      Out(row::MechanicalEfficiencyRow,
          "a mechanical efficiency where there is no brake power" +
              Shown(row::MechanicalEfficiencyRow, "%"),
          false);
    else if (mechanical && (*mechanical < 0 || *mechanical > kBoundMostEfficiency))
      Out(row::MechanicalEfficiencyRow,
          "a mechanical efficiency outside 0-100 %" + Shown(row::MechanicalEfficiencyRow, "%"));
    const auto bsfc = Value(row::BsfcRow);
    if (bsfc && !brakePower)
      Out(row::BsfcRow, "a BSFC where there is no brake power" + Shown(row::BsfcRow, "lb/hp h"),
          false);
    else if (bsfc && *bsfc < 0)
      Out(row::BsfcRow, "a BSFC below 0" + Shown(row::BsfcRow, "lb/hp h"));
    else if (bsfc && bounds_.leastBsfc &&
             *bsfc < *bounds_.leastBsfc / (nitrous ? kBoundNitrousHeatShare : 1) *
                         (1 - kBoundRoundingFraction))
      Out(row::BsfcRow, "a BSFC below the " +
                            PlainText(std::round(*bounds_.leastBsfc /
                                                 (nitrous ? kBoundNitrousHeatShare : 1) * 1000) /
                                      1000) +
                            " lb/hp h the air-standard cycle burning the fuel needs" +
                            Shown(row::BsfcRow, "lb/hp h"));
    return found_;
  }

 private:
  std::optional<double> Value(int row) const { return CellValue(results_, column_, row); }

  // A row formed as the port gas's temperature weighed by each step's mass
  // through the valve, summed, over the summed mass, less 460 (and plus
  // `addedF`): the intake row, sum(m x T of the port cell) / fresh charge;
  // the exhaust row, sum(m x T) / sum(m) + 200 deg F. Each step's m is
  // signed: gas flowing back enters at its own temperature with a negative
  // mass. Without back flow the row lies between the coldest and hottest
  // gas that flowed; with it, any figure at all, below absolute zero as
  // back flow nears the forward flow. So a figure below the coldest charge
  // the engine's air and fuel give (the exhaust's only where fuel burns)
  // is no temperature of any gas, and is marked alone; the point stands or
  // falls by the gas itself (ImpossibleGas).
  void PortQuotient(int row, const char* name, const char* backFlow, const char* forwardWord,
                    const char* backWord, GasAtPlace GasReadings::*place, double addedF) {
    const auto value = Value(row);
    if (!value) return;
    // The exhaust's gas is bounded by the charge only where fuel burns;
    // every gas, by absolute zero.
    const bool exhaust = addedF != 0;
    const auto fuel = Value(row::FuelFlowRow);
    const bool charge = bounds_.coldestChargeF && (!exhaust || (fuel && *fuel > 0));
    const double coldestF =
        charge ? *bounds_.coldestChargeF - SpeedCooling() : -kBoundRankineAtZeroF;
    if (*value - addedF > coldestF - (charge ? kBoundRoundingF : 0)) return;
    std::string what = std::string(name) + " of " + Degrees(*value) + " (the table's), " +
                       (charge ? "below the coldest gas this engine's air and fuel give ("
                               : "at or below absolute zero (") +
                       Degrees(coldestF + addedF) + "): the row weighs " + backFlow;
    const auto& gas = results_.Gas[static_cast<std::size_t>(column_)];
    const GasAtPlace* read = gas ? &((*gas).*place) : nullptr;
    if (read && read->read && read->forwardMass > 0) {
      what += "; the gas " + std::string(forwardWord) + " is at " +
              Degrees(read->forwardMassTempR / read->forwardMass - kBoundRankineAtZeroF);
      if (read->backMass > 0)
        what += ", and " + PlainText(std::round(1000 * read->backMass / read->forwardMass) / 10) +
                " % of it " + backWord + ", at " +
                Degrees(read->backMassTempR / read->backMass - kBoundRankineAtZeroF);
    }
    Out(row, what, false);
  }

  // The gas the run read at the intake port, the exhaust port and in the
  // cylinder, step by step: every parcel of it came from the charge, no
  // colder at rest than the coldest this engine's air and fuel give, at
  // no more than the higher of the station's and the manifold's pressure.
  // Expanding reversibly is the coldest way to a lower pressure (T / p^k
  // kept, k = 0.4 / 1.4); compression, mixing with burnt gas and the
  // walls' heat only warm it. A port's gas far colder than that at its
  // pressure (kBoundGasShare), or any gas at absolute zero, voids the
  // point: no engine holds it.
  void ImpossibleGas() {
    const auto& gas = results_.Gas[static_cast<std::size_t>(column_)];
    if (!gas || !bounds_.coldestChargeF || !bounds_.stationPsi) return;
    const double restR = *bounds_.coldestChargeF + kBoundRankineAtZeroF;
    double sourcePsi = *bounds_.stationPsi;
    if (const auto manifold = ManifoldPsi()) sourcePsi = std::max(sourcePsi, *manifold);
    // Named as the figures the gas forms: "an intake temperature drawn from
    // the intake port's gas, which the run read at ...".
    const struct {
      GasAtPlace GasReadings::*place;
      int row;
      const char* name;
    } kPlaces[] = {{&GasReadings::intakePort, row::IntakeTempRow,
                    "an intake temperature drawn from the intake port's gas, which the run read"},
                   {&GasReadings::exhaustPort, row::ExhaustTempRow,
                    "an exhaust temperature drawn from the exhaust port's gas, which the run read"},
                   {&GasReadings::cylinder, row::PeakTempRow,
                    "a peak temperature drawn from the cylinder's gas, which the run read"}};
    for (const auto& p : kPlaces) {
      const GasAtPlace& read = (*gas).*p.place;
      if (!read.read) continue;
      const double t = read.coldestTempR, psi = read.coldestPsi;
      if (!(t > 0 && psi > 0)) {
        Out(p.row, std::string(p.name) + " at " + Rankine(t) + " and " + Psia(psi) +
                       ": no gas is at absolute zero or below, or at no pressure");
        Keep(p.place, read);
        continue;
      }
      // The model's cylinder step cools its gas further than its ports':
      // sound engines at the top of the RPM range, on cold days and warm,
      // hold cylinder gas below half the floor. Only absolute zero bounds
      // it.
      if (p.place == &GasReadings::cylinder) continue;
      const double leastR = restR * std::pow(std::min(psi / sourcePsi, 1.0), kExpansionExponent);
      if (t < leastR * kBoundGasShare - kBoundRoundingF)
        Out(p.row, std::string(p.name) + " at " + Rankine(t) + " and " + Psia(psi) +
                       ", under half of " + Rankine(leastR) +
                       ", the coldest gas this engine's charge (" +
                       Degrees(*bounds_.coldestChargeF) + " at rest at " + Psia(sourcePsi) +
                       ") gives expanded to that pressure");
      if (t < leastR * kBoundGasShare - kBoundRoundingF) Keep(p.place, read);
    }
  }

  // The share of its fuel's heat a lean mixture releases: the fuel row
  // over the air row's lb at the inlet density, against the ratio whose
  // oxygen burns it all; 1 where the table or the fuel does not tell.
  double LeanShare(double airCfm) const {
    const auto fuel = Value(row::FuelFlowRow);
    if (!bounds_.leanCutsHeat || !bounds_.stoichFuelAir || !bounds_.airDensity || !fuel ||
        !(airCfm > 0) || !(*fuel > 0))
      return 1;
    const double fuelAir = *fuel / (60 * airCfm * *bounds_.airDensity);
    return std::min(1.0, fuelAir / *bounds_.stoichFuelAir * (1 + kBoundRoundingFraction));
  }

  static std::string Whole(double value) { return PlainText(std::round(value)); }
  static std::string Tenths(double value) { return PlainText(std::round(value * 10) / 10); }

  // A place's gas that voids the point, kept as the run read it.
  void Keep(GasAtPlace GasReadings::*place, const GasAtPlace& read) {
    if (!voidingGas_) voidingGas_.emplace();
    (*voidingGas_).*place = read;
  }

 public:
  // The gas of the point that no engine holds: each place whose reading
  // voided it; nothing where none did.
  const std::optional<GasReadings>& VoidingGas() const { return voidingGas_; }

 private:
  // What the gas's speed through the port takes off its temperature, deg F.
  double SpeedCooling() const {
    const auto velocity = Value(row::IntakeVelocityRow);
    const double portSpeed = velocity ? kBoundPeakPortSpeedShare * std::abs(*velocity) : 0;
    return portSpeed * portSpeed / kBoundTwoCpFt2PerS2PerF;
  }

  // "-458 deg F", "2 deg R (-458 deg F)", "4.1 psia": a figure in words with its unit.
  static std::string Degrees(double f) { return PlainText(std::round(f)) + " deg F"; }
  static std::string Rankine(double r) {
    const double shown = std::abs(r) < 10 ? std::round(r * 10) / 10 : std::round(r);
    return PlainText(shown) + " deg R (" + Degrees(r - kBoundRankineAtZeroF) + ")";
  }
  static std::string Psia(double psi) {
    const double places = std::abs(psi) < 1 ? 1000 : 10;
    return PlainText(std::round(psi * places) / places) + " psia";
  }

  // The knock index is the end gas's knock integral (never below 0) times
  // a factor of the charge's temperature, 1 + (T - 610) x 0.006 below 610
  // deg R, which turns negative for a charge colder than 443 deg R; times
  // 1 - 12 x the air's share of water vapour, negative in air holding more
  // than a twelfth; times a positive factor of the fuel's grade. Where
  // nitrous flows an index below 1 is raised to 1. So a cold day's index
  // below 0 is the formula's own; only a sign that neither the charge shown
  // nor the specs' air gives, or an index below 1 beside nitrous, is no
  // index of any run.
  void KnockIndex(bool nitrous) {
    const auto knock = Value(row::KnockIndexRow);
    if (!knock) return;
    if (nitrous && *knock < 1 - kBoundRoundingKnock) {
      Out(row::KnockIndexRow,
          "a knock index below 1 where nitrous flows" + Shown(row::KnockIndexRow, ""), false);
      return;
    }
    const auto charge = Value(row::IntakeTempRow);
    if (!charge || !bounds_.vaporMassFraction || std::abs(*knock) < kBoundRoundingKnock) return;
    const double chargeR = *charge + kBoundRankineAtZeroF;
    const int chargeSign = chargeR > kBoundKnockChargeTurnR + kBoundRoundingF   ? 1
                           : chargeR < kBoundKnockChargeTurnR - kBoundRoundingF ? -1
                                                                                : 0;
    const double vapor = 1 - kBoundKnockVaporWeight * *bounds_.vaporMassFraction;
    const int vaporSign = vapor > kBoundRoundingFraction    ? 1
                          : vapor < -kBoundRoundingFraction ? -1
                                                            : 0;
    const int sign = chargeSign * vaporSign;
    if (sign != 0 && (*knock > 0 ? 1 : -1) != sign)
      Out(row::KnockIndexRow,
          std::string("a knock index ") + (*knock < 0 ? "below" : "above") +
              " 0 that the charge's temperature and the air's water vapour do not give" +
              Shown(row::KnockIndexRow, ""),
          false);
  }

  // Whether the intake row reads a boost in psi rather than a vacuum in
  // "Hg: as its title says where the table keeps one (a test put back),
  // else as the specs that made it choose, as the grid's title does.
  bool Boosted() const {
    const std::string& title = results_.ResultRowTitles[row::IntakeVacuumRow];
    if (!title.empty()) return title.rfind("Boo", 0) == 0;
    return bounds_.boosted.value_or(false);
  }

  // The manifold's absolute pressure, psi, from the intake row and the
  // specs' station pressure; nothing where either is missing.
  std::optional<double> ManifoldPsi() const {
    const auto intake = Value(row::IntakeVacuumRow);
    if (!intake || !bounds_.stationPsi) return std::nullopt;
    return Boosted() ? *bounds_.stationPsi + *intake
                     : *bounds_.stationPsi - *intake / kBoundInHgPerPsi;
  }

  std::string Trimmed(int row) const {
    return TrimBlanks(
        results_.ResultsTable[static_cast<std::size_t>(column_)][static_cast<std::size_t>(row)]);
  }
  // " (the table's -12.3 %)": the figure named as the table's, with its
  // unit (none for an index or a metering figure of the row's own kind).
  std::string Shown(int row, const char* unit) const {
    return " (the table's " + Trimmed(row) + (*unit ? std::string(" ") + unit : "") + ")";
  }

  void Out(int row, std::string what, bool voidsPoint = true) {
    found_.push_back({row, std::move(what), voidsPoint});
  }

  // The lowest indicated mean pressure the pumping loop of the table's own
  // pressures leaves, psi.
  double LeastImep() const {
    const auto back = Value(row::ExhaustBackPressureRow);
    const auto peak = Value(row::PeakPressureRow);
    std::optional<double> pushing;
    if (back && bounds_.stationPsi) pushing = *bounds_.stationPsi + *back;
    if (peak) {
      const double peakPsi = *peak + kBoundPeakPressureAtmospherePsi;
      pushing = pushing ? std::max(*pushing, peakPsi) : peakPsi;
    }
    if (!pushing) return kBoundLeastImep;
    return -kBoundPumpingValveShare * std::max(*pushing, 0.0) - kBoundRoundingPsi;
  }

  // The displacement, in3, read from the friction torque and its mean
  // pressure; nothing where they do not give it.
  std::optional<double> Displacement() const {
    const auto frictionTorque = Value(row::FrictionTorqueRow);
    const auto fmep = Value(row::FmepRow);
    if (!frictionTorque || !fmep || std::abs(*fmep) < 1) return std::nullopt;
    const double displacement = kBoundMepPsiPerTorquePerIn3 * *frictionTorque / *fmep;
    if (!(displacement > 0) || !std::isfinite(displacement)) return std::nullopt;
    return displacement;
  }

  // The air flow as a share of the displacement swept at the point's RPM,
  // %, the displacement read from the friction torque and its mean
  // pressure; nothing where they do not give it.
  std::optional<double> DeliveryRatio(double rpm, double air) const {
    const auto displacement = Displacement();
    if (!displacement || rpm <= 0) return std::nullopt;
    return 100 * air / (*displacement * rpm / 2 / kBoundIn3PerFt3);
  }

  const RunResults& results_;
  const FigureBounds& bounds_;
  int column_;
  std::vector<NotPhysicalFigure> found_;
  std::optional<GasReadings> voidingGas_;
};

}  // namespace

std::vector<NotPhysicalFigure> NotPhysicalFigures(const RunResults& results,
                                                  const FigureBounds& bounds, int column) {
  return PointRule(results, bounds, column).Found();
}

std::optional<GasReadings> GasNoEngineHolds(const RunResults& results, const FigureBounds& bounds,
                                            int column) {
  PointRule rule(results, bounds, column);
  rule.Found();
  return rule.VoidingGas();
}

std::vector<std::string> ImpossibleFigures(const RunResults& results, const FigureBounds& bounds,
                                           int column) {
  std::vector<std::string> named;
  for (NotPhysicalFigure& figure : NotPhysicalFigures(results, bounds, column))
    if (figure.voidsPoint) named.push_back(std::move(figure.what));
  return named;
}

bool SaidCanNotHold(const RunResults& results, int column) {
  return column > 0 && column < kResultColumnCount &&
         results.SaidCanNotRun.test(static_cast<std::size_t>(column));
}

bool SaidStepFailed(const RunResults& results, int column) {
  return column > 0 && column < kResultColumnCount &&
         results.StepFailed.test(static_cast<std::size_t>(column));
}

bool PointImpossible(const RunResults& results, const FigureBounds& bounds, int column) {
  return SaidCanNotHold(results, column) || SaidStepFailed(results, column) ||
         !ImpossibleFigures(results, bounds, column).empty();
}

namespace {

// Whether the row's figure falls with its point's. The calculation's
// error count, the valve toss, the piston's speed and acceleration and the
// supercharger's speed are no figures of the cycle: they are the run's
// word or the RPM scaled by a spec, and stand whatever the cycle gave.
//
// The nitrous flow is the nitrous system's setting at the point's RPM
// (its power table x RPM), and the nitrous fuel that flow x the mixture:
// with no nitrous flowing both read 0 whatever the cycle gave.
bool JudgedWithPoint(const RunResults& results, int column, int row) {
  if (row == row::NitrousFlowRow) return false;
  if (row == row::NitrousFuelRow) {
    const auto nitrous = CellValue(results, column, row::NitrousFlowRow);
    return !(nitrous && *nitrous == 0);
  }
  return row != row::CalcErrorRow && row != row::ValveTossRow && row != row::PistonSpeedRow &&
         row != row::PistonAccelRow && row != row::ImpellerRpmRow;
}

// The points the run reached that show any cell.
template <typename Each>
void ForShownPoints(const RunResults& results, Each each) {
  const int reached =
      std::clamp(static_cast<int>(results.RpmPointCount), 0, kResultColumnCount - 1);
  for (int p = 1; p <= reached; ++p) {
    bool shown = false;
    for (int r = 0; r < kResultRowCapacity && !shown; ++r) shown = ResultCellWritten(results, p, r);
    if (shown) each(p);
  }
}

}  // namespace

std::bitset<kResultColumnCount> ImpossiblePoints(const RunResults& results,
                                                 const FigureBounds& bounds) {
  std::bitset<kResultColumnCount> marked;
  ForShownPoints(results, [&](int p) {
    if (PointImpossible(results, bounds, p)) marked.set(static_cast<std::size_t>(p));
  });
  return marked;
}

NotPhysicalCellMarks NotPhysicalCells(const RunResults& results, const FigureBounds& bounds) {
  NotPhysicalCellMarks marks{};
  ForShownPoints(results, [&](int p) {
    auto& cells = marks[static_cast<std::size_t>(p)];
    const std::vector<NotPhysicalFigure> figures = NotPhysicalFigures(results, bounds, p);
    const bool whole = SaidCanNotHold(results, p) || SaidStepFailed(results, p) ||
                       std::any_of(figures.begin(), figures.end(),
                                   [](const NotPhysicalFigure& f) { return f.voidsPoint; });
    if (whole) {
      for (int r = row::RpmRow + 1; r < kResultRowCapacity; ++r)
        if (ResultCellWritten(results, p, r) && JudgedWithPoint(results, p, r))
          cells.set(static_cast<std::size_t>(r));
      return;
    }
    for (const NotPhysicalFigure& f : figures) cells.set(static_cast<std::size_t>(f.row));
  });
  return marks;
}

}  // namespace vm
