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
constexpr double kBoundMostVolEffPerPressureRatio = 200;  // %: beyond any intake tuning
constexpr double kBoundRankineAtZeroF = 460;              // absolute zero, as the run counts it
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
  const std::string text = TrimBlanks(results.ResultsTable[static_cast<std::size_t>(column)]
                                                          [static_cast<std::size_t>(row)]);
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

    // Flows: nothing drawn in below 0, and no work out of nothing drawn in
    // or burnt.
    if (volEff < 0) Out(row::VolEffRow, "a volumetric efficiency below 0" + Shown(row::VolEffRow));
    if (air < 0) Out(row::AirFlowRow, "an air flow below 0" + Shown(row::AirFlowRow));
    const auto fuel = Value(row::FuelFlowRow);
    if (work && air == 0) Out(row::AirFlowRow, "power from no air flow" + Shown(row::AirFlowRow));
    if (work && fuel && *fuel <= 0)
      Out(row::FuelFlowRow, "power from no fuel" + Shown(row::FuelFlowRow));
    else if (fuel && *fuel < 0)
      Out(row::FuelFlowRow, "a fuel flow below 0" + Shown(row::FuelFlowRow));

    // Volumetric efficiency: within what intake tuning and the supercharger
    // give, and what the air flow, displacement and RPM make it.
    const auto ratio = Value(row::ScPressureRatioRow);
    const double pressureRatio = ratio && *ratio > 1 ? *ratio : 1;
    if (volEff > kBoundMostVolEffPerPressureRatio * pressureRatio)
      Out(row::VolEffRow,
          "a volumetric efficiency beyond any intake tuning" + Shown(row::VolEffRow));
    const auto delivered = DeliveryRatio(rpm, air);
    if (delivered && volEff >= 0 &&
        (volEff > *delivered * (1 + kBoundRoundingShare) + kBoundRoundingVolEff ||
         volEff < *delivered * kBoundLeastTrappedPerDelivered * (1 - kBoundRoundingShare) -
                      kBoundRoundingVolEff))
      Out(row::VolEffRow, "a volumetric efficiency that the air flow does not give (" +
                              Trimmed(row::VolEffRow) + " % beside " + Trimmed(row::AirFlowRow) +
                              " CFM)");

    // Pressures: none at or below a vacuum.
    const auto vacuum = Value(row::IntakeVacuumRow);
    if (vacuum) {
      const bool boost = Boosted();
      if (boost ? *vacuum <= -baroPsi : *vacuum >= baroPsi * kBoundInHgPerPsi)
        Out(row::IntakeVacuumRow, std::string(boost ? "a boost" : "an intake vacuum") +
                                      " beyond the barometric pressure" +
                                      Shown(row::IntakeVacuumRow));
    }
    const auto back = Value(row::ExhaustBackPressureRow);
    if (back && *back <= -baroPsi)
      Out(row::ExhaustBackPressureRow,
          "an exhaust back pressure below a vacuum" + Shown(row::ExhaustBackPressureRow));
    const auto peak = Value(row::PeakPressureRow);
    if (peak && *peak <= -kBoundPeakPressureAtmospherePsi)
      Out(row::PeakPressureRow, "a peak pressure below a vacuum" + Shown(row::PeakPressureRow));
    const auto imep = Value(row::ImepRow);
    if (imep && *imep < kBoundLeastImep)
      Out(row::ImepRow, "an indicated mean pressure below any pumping loop" + Shown(row::ImepRow));

    // The peak: the cylinder is open to the manifold as it fills and to
    // the exhaust as it empties, so the highest pressure of its cycle is
    // never below the lower of theirs.
    const auto manifold = ManifoldPsi();
    if (peak && manifold && back && bounds_.stationPsi &&
        *peak + kBoundPeakPressureAtmospherePsi <
            std::min(*manifold, *bounds_.stationPsi + *back) - kBoundRoundingPsi)
      Out(row::PeakPressureRow,
          "a peak pressure below the manifold's and the exhaust's" + Shown(row::PeakPressureRow));

    // Temperatures: above absolute zero, and no colder than the coldest
    // charge this engine holds (figure_bounds.h); where fuel burns, neither
    // the exhaust nor the hottest gas of the cycle is colder than its charge.
    const bool burns = fuel && *fuel > 0;
    const struct {
      int row;
      const char* name;
      bool charge;  // the charge itself, bounded whether fuel burns or not
    } kTemperatures[] = {{row::ExhaustTempRow, "an exhaust temperature", false},
                         {row::PeakTempRow, "a peak temperature", false},
                         {row::IntakeTempRow, "an intake temperature", true}};
    for (const auto& t : kTemperatures) {
      const auto value = Value(t.row);
      if (value && *value <= -kBoundRankineAtZeroF)
        Out(t.row, std::string(t.name) + " below absolute zero" + Shown(t.row));
      else if (value && bounds_.coldestChargeF && (t.charge || burns) &&
               *value < *bounds_.coldestChargeF - kBoundRoundingF)
        Out(t.row, std::string(t.name) +
                       " below the coldest charge this engine's air and fuel give" + Shown(t.row));
    }

    // The knock index measures the end gas against its limit: 0 at least.
    const auto knock = Value(row::KnockIndexRow);
    if (knock && *knock < 0)
      Out(row::KnockIndexRow, "a knock index below 0" + Shown(row::KnockIndexRow));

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
      if (value && *value < 0) Out(m.row, m.name + Shown(m.row), false);
    }

    // Work: within what the manifold's charge, all its oxygen burnt at the
    // Otto efficiency, gives (figure_bounds.h), and what nitrous adds to it.
    const auto nitrousFlow = Value(row::NitrousFlowRow);
    const bool nitrous = nitrousFlow && *nitrousFlow > 0;
    const auto bmep = Value(row::BmepRow);
    if (bmep && manifold && *manifold > 0 && bounds_.mostBmepPerManifoldPsi) {
      double most = *bounds_.mostBmepPerManifoldPsi * *manifold;
      if (nitrous && bounds_.airDensity && air > 0)
        most *= 1 + kBoundNitrousAirEquivalent * *nitrousFlow / (air * 60 * *bounds_.airDensity);
      else if (nitrous)
        most = std::numeric_limits<double>::infinity();
      if (*bmep > most * (1 + kBoundRoundingFraction))
        Out(row::BmepRow, "a BMEP beyond what the manifold pressure allows" + Shown(row::BmepRow));
    }

    // Shares of the charge: within 0-100 %.
    const struct {
      int row;
      const char* name;
    } kShares[] = {{row::ResidualFractionRow, "a residual fraction"},
                   {row::ShortCircuitRow, "a short-circuited share of the charge"}};
    for (const auto& s : kShares) {
      const auto value = Value(s.row);
      if (value && (*value < 0 || *value > kBoundMostEfficiency))
        Out(s.row, std::string(s.name) + " outside 0-100 %" + Shown(s.row));
    }

    // The indicated thermal efficiency is written at every point, blank
    // where the fuel's heat could not form it: more work out than the heat,
    // or work spent rather than gained, is no engine's.
    const auto thermal = Value(row::ThermalEfficiencyRow);
    if (!thermal && ResultCellWritten(results_, column_, row::ThermalEfficiencyRow))
      Out(row::ThermalEfficiencyRow,
          "an indicated thermal efficiency ('Thermal Eff, %') that can not be formed");
    else if (thermal && *thermal > kBoundMostEfficiency)
      Out(row::ThermalEfficiencyRow,
          "an indicated thermal efficiency ('Thermal Eff, %') above 100 %" +
              Shown(row::ThermalEfficiencyRow));
    else if (thermal && bounds_.ottoEfficiency &&
             *thermal > kBoundMostEfficiency * *bounds_.ottoEfficiency *
                                (nitrous ? kBoundNitrousHeatShare : 1) +
                            kBoundRoundingPercent)
      Out(row::ThermalEfficiencyRow,
          "an indicated thermal efficiency ('Thermal Eff, %') above the air-standard limit of "
          "the compression ratio" +
              Shown(row::ThermalEfficiencyRow));
    else if (thermal && *thermal < 0)
      // Where the cylinders spend more work pumping than they gain (an
      // indicated mean pressure of 0 or below) the efficiency is not
      // defined, and is marked alone; beside indicated work it is no
      // engine's.
      Out(row::ThermalEfficiencyRow,
          (imep && *imep <= 0 ? "an indicated thermal efficiency ('Thermal Eff, %') where there "
                                "is no indicated work"
                              : "an indicated thermal efficiency ('Thermal Eff, %') below 0") +
              Shown(row::ThermalEfficiencyRow),
          !(imep && *imep <= 0));

    // Formed from the brake power: not defined where there is none, and a
    // share of the indicated power within 0-100 % where there is.
    const bool brakePower = power > 0;
    const auto mechanical = Value(row::MechanicalEfficiencyRow);
    if (mechanical && !brakePower)
      Out(row::MechanicalEfficiencyRow,
          "a mechanical efficiency where there is no brake power" +
              Shown(row::MechanicalEfficiencyRow),
          false);
    else if (mechanical && (*mechanical < 0 || *mechanical > kBoundMostEfficiency))
      Out(row::MechanicalEfficiencyRow,
          "a mechanical efficiency outside 0-100 %" + Shown(row::MechanicalEfficiencyRow));
    const auto bsfc = Value(row::BsfcRow);
    if (bsfc && !brakePower)
      Out(row::BsfcRow, "a BSFC where there is no brake power" + Shown(row::BsfcRow), false);
    else if (bsfc && *bsfc < 0)
      Out(row::BsfcRow, "a BSFC below 0" + Shown(row::BsfcRow));
    else if (bsfc && bounds_.leastBsfc &&
             *bsfc < *bounds_.leastBsfc / (nitrous ? kBoundNitrousHeatShare : 1) *
                         (1 - kBoundRoundingFraction))
      Out(row::BsfcRow,
          "a BSFC below what the air-standard cycle burning the fuel needs" + Shown(row::BsfcRow));
    return found_;
  }

 private:
  std::optional<double> Value(int row) const { return CellValue(results_, column_, row); }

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
  std::string Shown(int row) const { return " (" + Trimmed(row) + ")"; }

  void Out(int row, std::string what, bool voidsPoint = true) {
    found_.push_back({row, std::move(what), voidsPoint});
  }

  // The air flow as a share of the displacement swept at the point's RPM,
  // %, the displacement read from the friction torque and its mean
  // pressure; nothing where they do not give it.
  std::optional<double> DeliveryRatio(double rpm, double air) const {
    const auto frictionTorque = Value(row::FrictionTorqueRow);
    const auto fmep = Value(row::FmepRow);
    if (!frictionTorque || !fmep || rpm <= 0 || std::abs(*fmep) < 1) return std::nullopt;
    const double displacement = kBoundMepPsiPerTorquePerIn3 * *frictionTorque / *fmep;
    if (!(displacement > 0) || !std::isfinite(displacement)) return std::nullopt;
    return 100 * air / (displacement * rpm / 2 / kBoundIn3PerFt3);
  }

  const RunResults& results_;
  const FigureBounds& bounds_;
  int column_;
  std::vector<NotPhysicalFigure> found_;
};

}  // namespace

std::vector<NotPhysicalFigure> NotPhysicalFigures(const RunResults& results,
                                                  const FigureBounds& bounds, int column) {
  return PointRule(results, bounds, column).Found();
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
        if (ResultCellWritten(results, p, r)) cells.set(static_cast<std::size_t>(r));
      return;
    }
    for (const NotPhysicalFigure& f : figures) cells.set(static_cast<std::size_t>(f.row));
  });
  return marks;
}

}  // namespace vm
