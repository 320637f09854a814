// Judges the marks of figures that are not physical by a bounds table kept
// apart from the program's rule (support/figure_oracle.h), over the end
// sweep: the shipped engines, each with every number setting it runs with
// at each end of its range, over the ranges the sweeps run
// (support/cure_matrix.h; --marks adds each engine as shipped over its own
// range; --weather runs each engine on the weather's and the fuels' ends
// instead). Each row is a whole Calc HP answered Yes at every question, the
// cure trials after it included, with its results shown. Then:
//   - every figure the table finds outside its bound is marked in the grid,
//     a peak or an average drawn from its point is struck, and the printed
//     results name its RPM;
//   - every point voided by its figures alone, the run having said nothing
//     there, is told ("VOIDED BY FIGURES") and counted: each is a bound's
//     claim against a run, to be read; on an engine changed only in its
//     weather and fuel (--weather) it is a false alarm;
//   - every point at which the run asked "a step of the calculation failed"
//     (and was told to go on) is marked;
//   - the run's gas, read apart from the rule by a wrapper of the real
//     models (support/step_gas_oracle.h): every point whose port gas, or
//     cylinder gas, no engine holds is marked ("GAS IMPOSSIBLE
//     UNMARKED"), and no point voided only by its temperature rows had
//     gas an engine holds ("FALSE VOID");
//   - an engine as shipped over its own range shows no mark, and the table
//     finds nothing outside there (a false alarm of either);
//   - each setting the trials move, run as its trial runs it, is judged as
//     the trial judges it (by the bounds of the engine it ran) and as its
//     table shows with that engine's specs attached, as the user's rerun
//     shows it: no point differs. The points that a judgement without the
//     specs would have judged otherwise are counted apart.
//
//   velmora_bounds_sweep [--engine NAME]... [--variant TEXT]... [--range S/N/STEP]...
//                        [--ends] [--marks] [--weather] [--part K/N] [--jobs N] [--show]
//                        [--list]
//   velmora_bounds_sweep --cases [--show]
// --show prints every finding of the table, marked or not. --cases runs
// only the points that showed such figures plain before the bounds came
// from the specs (a test runs them), each of which the table must find
// outside. Ends with 2 when a figure outside is left unmarked, a step
// asked about is unmarked, a false alarm is found, a trial's judgements
// differ, a case finds nothing outside, impossible gas is unmarked or a
// point is falsely voided.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/spec_slots.h"
#include "platform/trim_blanks.h"
#include "results/not_physical_marks.h"
#include "sim/run/cycle/real_cycle_models.h"
#include "sim/run/driver/cure_trials.h"
#include "sim/run/driver/run_apart.h"
#include "sim/run/driver/run_host.h"
#include "sim/table/impossible_points.h"
#include "sim/table/result_rows.h"
#include "sim/table/settings_at_limits.h"
#include "support/cure_matrix.h"
#include "support/figure_oracle.h"
#include "support/row_sweep.h"
#include "support/scratch_program_folder.h"
#include "support/step_gas_oracle.h"
#include "support/user_calc_hp.h"

namespace {

using namespace vm::bench;

struct Tally {
  long rows = 0, notShown = 0;
  long outside = 0, unmarked = 0, unstruck = 0, unprinted = 0;
  long stepsAsked = 0, stepsUnmarked = 0;
  long ownRows = 0, falseAlarms = 0;
  long trials = 0, trialPoints = 0, trialDiffer = 0, unreadDiffer = 0;
  long casesFoundNothing = 0;
  // Points voided by their figures alone, the run having said nothing
  // there: each a claim of a bound against a run, told for review.
  long voidedByFigures = 0;
  // The gas of the run read apart from the rule (support/step_gas_oracle.h):
  // points whose gas no engine holds, of them those left unmarked, and
  // points voided by a temperature row whose gas was possible.
  long gasImpossible = 0, gasUnmarked = 0, falseVoids = 0;
  double seconds = 0;

  void Add(const Tally& t) {
    long* mine[] = {&rows,      &notShown,    &outside,       &unmarked,    &unstruck,
                    &unprinted, &stepsAsked,  &stepsUnmarked, &ownRows,     &falseAlarms,
                    &trials,    &trialPoints, &trialDiffer,   &unreadDiffer};
    const long theirs[] = {t.rows,        t.notShown,    t.outside,    t.unmarked,
                           t.unstruck,    t.unprinted,   t.stepsAsked, t.stepsUnmarked,
                           t.ownRows,     t.falseAlarms, t.trials,     t.trialPoints,
                           t.trialDiffer, t.unreadDiffer};
    for (std::size_t i = 0; i < std::size(theirs); ++i) *mine[i] += theirs[i];
    casesFoundNothing += t.casesFoundNothing;
    voidedByFigures += t.voidedByFigures;
    gasImpossible += t.gasImpossible;
    gasUnmarked += t.gasUnmarked;
    falseVoids += t.falseVoids;
    seconds += t.seconds;
  }
  std::string Line() const {
    std::ostringstream o;
    o << "TALLY " << rows << ' ' << notShown << ' ' << outside << ' ' << unmarked << ' ' << unstruck
      << ' ' << unprinted << ' ' << stepsAsked << ' ' << stepsUnmarked << ' ' << ownRows << ' '
      << falseAlarms << ' ' << trials << ' ' << trialPoints << ' ' << trialDiffer << ' '
      << unreadDiffer << ' ' << voidedByFigures << ' ' << seconds << ' ' << gasImpossible << ' '
      << gasUnmarked << ' ' << falseVoids;
    return o.str();
  }
  static std::optional<Tally> Read(const std::string& line) {
    std::istringstream in(line);
    std::string word;
    Tally t;
    if (!(in >> word) || word != "TALLY") return std::nullopt;
    in >> t.rows >> t.notShown >> t.outside >> t.unmarked >> t.unstruck >> t.unprinted >>
        t.stepsAsked >> t.stepsUnmarked >> t.ownRows >> t.falseAlarms >> t.trials >>
        t.trialPoints >> t.trialDiffer >> t.unreadDiffer >> t.voidedByFigures >> t.seconds >>
        t.gasImpossible >> t.gasUnmarked >> t.falseVoids;
    return t;
  }
  bool Clean() const {
    return unmarked == 0 && unstruck == 0 && unprinted == 0 && stepsUnmarked == 0 &&
           falseAlarms == 0 && trialDiffer == 0 && casesFoundNothing == 0 && gasUnmarked == 0 &&
           falseVoids == 0;
  }
};

void Tell(const MatrixRow& row, const std::string& what) {
  std::cout << row.Label() << " | " << what << '\n';
}

int ReachedPoints(const vm::RunResults& r) {
  return std::clamp(static_cast<int>(r.RpmPointCount), 0, vm::kResultColumnCount - 1);
}

// The column whose RPM cell reads `rpm`; 0 where none does.
int ColumnAt(const UserCalcHp& calc, int rpm) {
  for (int p = 1; p <= ReachedPoints(*calc.results); ++p)
    if (std::lround(vm::ResultCellNumber(*calc.results, p, vm::row::RpmRow)) == rpm) return p;
  return 0;
}

// Each setting the trials move, run apart as its trial runs it and judged
// both ways.
void JudgeTrials(const MatrixRow& row, const UserCalcHp& calc, Tally& tally) {
  const vm::CycleModelsMaker models = [](vm::DuctMeshes& ducts, vm::CalcErrorLog& log) {
    return std::unique_ptr<vm::CycleModels>(std::make_unique<vm::RealCycleModels>(ducts, log));
  };
  vm::SilentRunHost host;
  int runs = 0;
  for (const vm::SettingAtLimit& s :
       vm::SettingsAtTheirLimits(calc.engine, calc.prefs.MetricUnits(), calc.folder)) {
    if (runs++ == vm::kMostSettingRuns) break;
    vm::EngineData moved = calc.engine;
    moved.SpecStore[s.slot] = s.movedIn;
    const std::unique_ptr<vm::RunApart> run =
        vm::RunEngineApart(moved, calc.prefs, calc.folder, models, host);
    if (!run) continue;
    ++tally.trials;
    const vm::RunResults& table = *run->aside->results;
    const auto asTheTrial = vm::ImpossiblePoints(table, vm::BoundsOf(moved));
    vm::RunResults attached = table;
    attached.Specs = std::make_shared<const vm::EngineData>(moved);
    vm::ResultsView view;
    vm::MarkNotPhysical(attached, vm::BoundsOfSpecsRead(attached.Specs.get()), false, view);
    const auto unread = vm::ImpossiblePoints(table, vm::BoundsOfUnreadSpecs());
    for (int p = 1; p <= ReachedPoints(table); ++p) {
      const auto at = static_cast<std::size_t>(p);
      ++tally.trialPoints;
      if (asTheTrial.test(at) != view.NotPhysicalPoints.test(at)) {
        ++tally.trialDiffer;
        Tell(row, "TRIAL " + s.caption + " at " + s.movedIn + ": point " + std::to_string(p) +
                      " judged otherwise with its specs attached");
      }
      if (asTheTrial.test(at) != unread.test(at)) ++tally.unreadDiffer;
    }
  }
}

// The gas of each point, read apart from the rule: a point whose gas no
// engine holds is marked; a point voided where only temperature rows void
// it, and its gas was possible, is a false void.
void JudgeGas(const MatrixRow& row, const UserCalcHp& calc, const WatchedPoints& watched,
              const vm::EngineData& specs, bool show, Tally& tally) {
  const vm::RunResults& r = *calc.results;
  for (int p = 1; p <= ReachedPoints(r); ++p) {
    const WatchedPoint& gas = watched[static_cast<std::size_t>(p)];
    if (!gas.read) continue;
    const std::string rpm = vm::TrimBlanks(calc.grid.Text(vm::row::RpmRow, p));
    if (!vm::ResultCellWritten(r, p, vm::row::RpmRow)) continue;  // a point not shown
    const bool voided = calc.view.NotPhysicalPoints.test(static_cast<std::size_t>(p));
    const std::vector<std::string> impossible = ImpossibleWatchedGas(gas, specs);
    const std::string read = "intake " + WatchedGasText(gas.intake) + " | exhaust " +
                             WatchedGasText(gas.exhaust) + " | cylinder " +
                             WatchedGasText(gas.cylinder);
    if (!impossible.empty()) {
      ++tally.gasImpossible;
      if (!voided) ++tally.gasUnmarked;
      if (!voided || show)
        Tell(row, std::string(voided ? "gas impossible, marked" : "GAS IMPOSSIBLE UNMARKED") +
                      " at " + rpm + " RPM: " + impossible.front() + " | " + read);
      continue;
    }
    if (!voided || vm::SaidCanNotHold(r, p) || vm::SaidStepFailed(r, p)) continue;
    bool temperatureOnly = true;
    for (const vm::NotPhysicalFigure& f : vm::NotPhysicalFigures(r, vm::BoundsOf(specs), p))
      if (f.voidsPoint && f.row != vm::row::IntakeTempRow && f.row != vm::row::ExhaustTempRow &&
          f.row != vm::row::PeakTempRow)
        temperatureOnly = false;
    if (temperatureOnly) {
      ++tally.falseVoids;
      Tell(row, "FALSE VOID at " + rpm + " RPM, its gas possible: " + read);
    }
  }
}

// Returns how many figures the table found outside.
long JudgeRow(const MatrixRow& row, bool show, const std::filesystem::path& folder, Tally& tally) {
  ++tally.rows;
  std::unique_ptr<UserCalcHp> calc = LoadRow(row, folder);
  if (!calc) {
    ++tally.notShown;
    Tell(row, "NOT LOADED");
    return 0;
  }
  const auto watched = std::make_shared<WatchedPoints>();
  const vm::CycleModelsMaker models = GasWatchingModels(watched);
  RunCalcHpAsUser(*calc, &models);
  if (calc->outcome != vm::CalcHpOutcome::Shown) {
    ++tally.notShown;
    return 0;
  }
  const vm::RunResults& r = *calc->results;
  const vm::ResultsView& view = calc->view;
  const vm::EngineData& specs = r.Specs ? *r.Specs : calc->engine;
  const std::string printed = vm::NotPhysicalPrintedNote(calc->grid, view);
  const bool own = row.range.start == 0 && row.settings.empty();
  if (own) ++tally.ownRows;
  long foundHere = 0;
  for (int p = 1; p <= ReachedPoints(r); ++p) {
    const std::vector<OracleFinding> found = OracleOutside(r, specs, p);
    if (found.empty()) continue;
    foundHere += static_cast<long>(found.size());
    const std::string rpm = vm::TrimBlanks(calc->grid.Text(vm::row::RpmRow, p));
    for (const OracleFinding& f : found) {
      ++tally.outside;
      const bool marked = vm::NotPhysicalCell(view, f.row, p);
      if (!marked) ++tally.unmarked;
      if (!marked || show)
        Tell(row, std::string(marked ? "marked " : "UNMARKED ") + "at " + rpm + " RPM: " + f.why);
    }
    if (printed.find(rpm) == std::string::npos) {
      ++tally.unprinted;
      Tell(row, "NOT PRINTED: " + rpm + " RPM in \"" + printed + "\"");
    }
    const auto at = static_cast<std::size_t>(p);
    if (!view.NotPhysicalPoints.test(at)) continue;
    const vm::PeakSummary& peaks = view.Peaks;
    if ((vm::TrimBlanks(peaks.PeakTorqueRpm) == rpm && !peaks.PeakTorqueNotPhysical) ||
        (vm::TrimBlanks(peaks.PeakPowerRpm) == rpm && !peaks.PeakPowerNotPhysical) ||
        !peaks.AvgTorqueNotPhysical || !peaks.AvgPowerNotPhysical) {
      ++tally.unstruck;
      Tell(row, "PEAK NOT STRUCK drawn from " + rpm + " RPM: " + view.PeakLabel);
    }
  }
  for (int p = 1; p <= ReachedPoints(r); ++p) {
    if (!view.NotPhysicalPoints.test(static_cast<std::size_t>(p)) || vm::SaidCanNotHold(r, p) ||
        vm::SaidStepFailed(r, p))
      continue;
    ++tally.voidedByFigures;
    std::string figures;
    for (const std::string& f : vm::ImpossibleFigures(r, vm::BoundsOf(specs), p))
      figures += (figures.empty() ? "" : "; ") + f;
    // A shipped engine changed only in its weather or fuel is a sound
    // engine: figures of its run the run itself said nothing of are the
    // formulas' own, and a bound they leave is a false alarm.
    const bool weatherOnly =
        std::all_of(row.settings.begin(), row.settings.end(), [](const auto& s) {
          return (s.first >= vm::slot::WeatherMode && s.first <= vm::slot::Elevation) ||
                 s.first == vm::slot::FuelType;
        });
    if (weatherOnly && !row.settings.empty()) ++tally.falseAlarms;
    Tell(row, std::string(weatherOnly && !row.settings.empty() ? "FALSE ALARM, " : "") +
                  "VOIDED BY FIGURES at " + vm::TrimBlanks(calc->grid.Text(vm::row::RpmRow, p)) +
                  " RPM: " + figures);
  }
  JudgeGas(row, *calc, *watched, specs, show, tally);
  for (const int rpm : calc->failedStepRpms) {
    ++tally.stepsAsked;
    const int p = ColumnAt(*calc, rpm);
    if (p > 0 && !view.NotPhysicalPoints.test(static_cast<std::size_t>(p))) {
      ++tally.stepsUnmarked;
      Tell(row, "STEP FAILED at " + std::to_string(rpm) + " RPM and the point is not marked");
    }
  }
  if (own) {
    long cells = 0;
    for (const auto& column : view.NotPhysicalCells) cells += static_cast<long>(column.count());
    if (cells > 0 || foundHere > 0) {
      ++tally.falseAlarms;
      Tell(row, "FALSE ALARM: " + std::to_string(cells) + " cells marked, " +
                    std::to_string(foundHere) + " figures outside the table");
    }
  }
  if (r.Cures.made) JudgeTrials(row, *calc, tally);
  return foundHere;
}

Tally SweepRows(const std::vector<MatrixRow>& rows, bool show, bool inPart,
                const std::filesystem::path& folder) {
  Tally tally;
  const auto start = std::chrono::steady_clock::now();
  for (const MatrixRow& row : rows) {
    JudgeRow(row, show, folder, tally);
    tally.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (inPart) std::cout << tally.Line() << std::endl;
  }
  return tally;
}

// The points that showed figures no engine gives plain while the rule's
// bounds were the limits of arithmetic, each run alone from its own RPM:
// the 383 with ports of 0.5 in (a charge of -458 F, a knock index of
// -16.6), the 2.0 litre turbo with runners of 0.5 in (1150 lb-ft: a BMEP
// of 1422 psi, a thermal efficiency of 93.5 %), the street V8 at 60 cfm
// (an exhaust of -258 F) and at 188 cfm (a primary jet below 0).
std::vector<MatrixRow> CaseRows(const std::filesystem::path& folder) {
  std::vector<MatrixRow> rows;
  const auto add = [&](const char* name, RpmRange range, const char* variant, int slot,
                       const char* value) {
    for (const std::filesystem::path& engine : ShippedEngines(folder))
      if (engine.filename().string().find(name) != std::string::npos)
        rows.push_back({engine, range, variant, {{slot, value}}});
  };
  add("383", {500, 1, 500}, "Int Avg Port Diameter 0.5", vm::slot::IntakePortDiameter, "0.5");
  add("16V Turbo", {1000, 1, 500}, "Avg Runner Dia 0.5", vm::slot::IntakeRunnerDiameter, "0.5");
  add("CURENGPR", {5500, 1, 500}, "Total CFM Rating 60", vm::slot::CarbCfmRating, "60");
  add("CURENGPR", {2500, 9, 500}, "Total CFM Rating 188", vm::slot::CarbCfmRating, "188");
  return rows;
}

std::optional<Tally> SweepCases(bool show) {
  ScratchProgramFolder folder;
  if (!folder.ok()) return std::nullopt;
  Tally tally;
  for (const MatrixRow& row : CaseRows(folder.path()))
    if (JudgeRow(row, show, folder.path(), tally) == 0) {
      ++tally.casesFoundNothing;
      Tell(row, "FOUND NOTHING outside: the case no longer shows what it stands for");
    }
  return tally;
}

}  // namespace

int main(int argc, char** argv) {
  int exitCode = 1;
  const bool cases = argc > 1 && std::string(argv[1]) == "--cases";
  const std::optional<Tally> tally =
      cases ? SweepCases(argc > 2 && std::string(argv[2]) == "--show")
            : RunSweep<Tally>(argc, argv, "velmora_bounds_sweep", SweepRows, exitCode);
  if (!tally) return exitCode;
  const Tally& t = *tally;
  std::printf(
      "rows %ld (not shown %ld) | figures outside the bounds table %ld: unmarked %ld, peaks "
      "not struck %ld, not printed %ld | steps failed asked %ld: unmarked %ld | as shipped at "
      "their own range %ld: false alarms %ld | trials %ld over %ld points: judged otherwise "
      "with their specs %ld (without specs %ld) | voided by figures alone %ld | gas read apart: "
      "impossible %ld, unmarked %ld; voided by temperatures with the gas possible %ld | %.0f s\n",
      t.rows, t.notShown, t.outside, t.unmarked, t.unstruck, t.unprinted, t.stepsAsked,
      t.stepsUnmarked, t.ownRows, t.falseAlarms, t.trials, t.trialPoints, t.trialDiffer,
      t.unreadDiffer, t.voidedByFigures, t.gasImpossible, t.gasUnmarked, t.falseVoids, t.seconds);
  return t.Clean() ? 0 : 2;
}
