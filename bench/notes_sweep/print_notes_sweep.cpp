// Sweeps the notes' own claims against runs: each engine file (every
// shipped one when none is named) over a set of RPM ranges and single
// changes, run as Calc HP runs it (Yes to every question, then the trial
// below the range where it applies) and once more answered No at its first
// question. Each line tells what the notes claimed and whether runs agree:
// - a claim about another RPM (power, none, figures not physical there)
//   agrees with the engine run at that RPM on its own;
// - "lower the RPM range" only where RPMs without power lie above every
//   RPM with power;
// - every point with torque or power from no air flow or no fuel is told
//   among the figures that are not physical;
// - after No at the first question above 3000 RPM, an engine that makes
//   power at 3000 RPM is told so where no RPM shown gives power (a stop at
//   or below it is counted apart).
// Usage: velmora_notes_sweep [engine file...] [--range START/POINTS/STEP]...
//                            [--vary NAME=VALUE]... [--show]
// --show prints each run's table and notes.
#include <algorithm>
#include <functional>
#include <iostream>
#include <optional>
#include <sstream>
#include <map>
#include <string>
#include <vector>

#include "engine/spec_slots.h"
#include "platform/number_forms.h"
#include "platform/scripted_prompter.h"
#include "results/result_notes.h"
#include "sim/run/driver/headless_calculation.h"
#include "sim/run/driver/lower_rpm_run.h"
#include "sim/study/study_plan.h"
#include "sim/table/brake_power_points.h"
#include "sim/table/impossible_points.h"
#include "sim/table/result_rows.h"
#include "support/scratch_program_folder.h"

namespace {

using vm::LowerRpmPower;

struct Range {
  std::string start, points, step;
  std::string Label() const { return start + "/" + points + "/" + step; }
};

struct Variant {
  std::string label;
  std::vector<vm::SpecChange> changes;
};

struct Tally {
  int runs = 0, claims = 0, falseClaims = 0, noAirPoints = 0, noAirUntold = 0, noRuns = 0,
      noRunsOwed = 0, noRunsTold = 0, noRunsBelow = 0, trials = 0;
};

vm::CycleModelsMaker RealModels() {
  return [](vm::DuctMeshes& ducts, vm::CalcErrorLog& log) -> std::unique_ptr<vm::CycleModels> {
    return std::make_unique<vm::RealCycleModels>(ducts, log);
  };
}

// One run of the engine as Calc HP runs it: the calculation, the trial
// below it where no RPM gave power, and the notes.
struct SweepRun {
  std::unique_ptr<vm::HeadlessCalculation> calc = std::make_unique<vm::HeadlessCalculation>();
  vm::ResultNotes notes;
  int questions = 0;
};

bool RunOnce(const std::filesystem::path& file, const Range& range, const Variant& variant,
             bool noAtFirst, SweepRun& run) {
  vm::ScriptedPrompter prompter;
  vm::ScopedPrompter scope(prompter);
  if (noAtFirst) prompter.answers.push_back(vm::Answer::No);
  prompter.answers.insert(prompter.answers.end(), 200, vm::Answer::Yes);
  std::string problem;
  vm::HeadlessCalculation& calc = *run.calc;
  if (!calc.LoadEngine(file, problem)) return false;
  vm::ApplyChanges(calc.engine, variant.changes);
  calc.engine.SpecStore[vm::slot::StartRpm] = range.start;
  calc.engine.SpecStore[vm::slot::RpmStepCount] = range.points;
  calc.engine.SpecStore[vm::slot::RpmStep] = range.step;
  calc.engine.SpecStore[vm::slot::ChainOff] = std::string("1");
  calc.Run();
  for (const auto& m : prompter.shown)
    if (m.buttons == vm::Buttons::YesNo) ++run.questions;
  vm::TryLowerRpm(*calc.results, calc.engine, calc.prefs, RealModels());
  const int injected = calc.real->Model().induction.FuelInjected == 1 ? 1 : 0;
  run.notes = vm::BuildResultNotes(*calc.results, calc.engine, calc.prefs, 0, injected);
  return true;
}

// What the engine makes at `rpm` run on its own, judged as the notes judge.
LowerRpmPower RunAt(const std::filesystem::path& file, const Variant& variant, int rpm) {
  SweepRun run;
  if (!RunOnce(file, {std::to_string(rpm), "1", "500"}, variant, false, run))
    return LowerRpmPower::NotTried;
  return vm::PowerAtFirstPoint(*run.calc->results);
}

bool Has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// The claims of `text` about other RPMs, each checked; false ones listed.
void CheckClaims(const std::string& text, const vm::RunResults& r,
                 const std::function<LowerRpmPower()>& at3000, Tally& tally,
                 std::vector<std::string>& wrong) {
  const vm::BrakePowerPoints power = vm::CountBrakePower(r);
  auto claim = [&](bool holds, const std::string& what) {
    ++tally.claims;
    if (!holds) {
      ++tally.falseClaims;
      wrong.push_back(what);
    }
  };
  if (Has(text, "It makes power at 3000 RPM"))
    claim(at3000() == LowerRpmPower::Power, "power at 3000");
  if (Has(text, "It makes none at 3000 RPM either"))
    claim(at3000() == LowerRpmPower::NoPower, "none at 3000");
  if (Has(text, "Tried at 3000 RPM, its figures are not physical"))
    claim(at3000() == LowerRpmPower::NotPhysical, "not physical at 3000");
  if (Has(text, "lower the RPM range"))
    claim(power.FirstPowerlessAboveAllPower() > 0, "lower range");
  if (Has(text, "will not help")) claim(false, "will not help");
  if (Has(text, "It makes none even at"))
    claim(!power.lowestGivesPower && power.withPower == 0, "none even at lowest");
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::filesystem::path> engines;
  std::vector<Range> ranges;
  std::vector<Variant> variants;
  bool show = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--show") {
      show = true;
    } else if (a == "--range" && i + 1 < argc) {
      std::string r = argv[++i];
      std::replace(r.begin(), r.end(), '/', ' ');
      std::istringstream words(r);
      Range range;
      words >> range.start >> range.points >> range.step;
      ranges.push_back(range);
    } else if (a == "--vary" && i + 1 < argc) {
      vm::SpecChange change;
      std::string problem;
      if (!vm::ParseSpecChange(argv[++i], change, problem)) {
        std::cerr << problem << '\n';
        return 1;
      }
      variants.push_back({argv[i], {change}});
    } else {
      engines.emplace_back(a);
    }
  }
  vm::bench::ScratchProgramFolder folder;
  if (!folder.ok()) {
    std::cerr << "The scratch program folder cannot be made.\n";
    return 1;
  }
  // A name alone is a shipped engine: the current one or an example.
  for (auto& file : engines) {
    if (std::filesystem::exists(file)) continue;
    for (const auto& shipped : vm::bench::ShippedEngines())
      if (shipped.filename() == file.filename()) file = shipped;
  }
  if (engines.empty()) engines = vm::bench::ShippedEngines();
  if (ranges.empty())
    ranges = {{"500", "20", "500"},
              {"1000", "20", "500"},
              {"4000", "2", "1000"},
              {"12000", "16", "500"},
              {"15000", "20", "500"}};
  if (variants.empty()) {
    variants.push_back({"as shipped", {}});
    for (const char* v : {"CarbCfmRating=60", "CarbCfmRating=100", "IntakePortDiameter=0.5",
                          "IntakeDuration=160"}) {
      vm::SpecChange change;
      std::string problem;
      vm::ParseSpecChange(v, change, problem);
      variants.push_back({v, {change}});
    }
  }

  Tally tally;
  for (const auto& file : engines) {
    for (const Variant& variant : variants) {
      std::optional<LowerRpmPower> ref;
      const auto at3000 = [&] {
        if (!ref) ref = RunAt(file, variant, 3000);
        return *ref;
      };
      for (const Range& range : ranges) {
        SweepRun run;
        if (!RunOnce(file, range, variant, false, run)) {
          std::cerr << file.string() << " is not a total engine file\n";
          return 1;
        }
        ++tally.runs;
        const vm::RunResults& r = *run.calc->results;
        if (r.LowerRpm.Rpm > 0) ++tally.trials;
        std::vector<std::string> wrong;
        CheckClaims(run.notes.NotesText, r, at3000, tally, wrong);
        // Torque or power from no air or no fuel, each told.
        int noAir = 0;
        for (int p = 1; p <= r.RpmPointCount && p < vm::kResultColumnCount; ++p) {
          const bool work = vm::ResultCellNumber(r, p, vm::row::TorqueRow) > 0 ||
                            vm::ResultCellNumber(r, p, vm::row::PowerRow) > 0;
          const bool nothingIn = vm::ResultCellNumber(r, p, vm::row::AirFlowRow) <= 0 ||
                                 vm::ResultCellNumber(r, p, vm::row::FuelFlowRow) <= 0;
          if (work && nothingIn) ++noAir;
        }
        tally.noAirPoints += noAir;
        if (noAir > 0 && !Has(run.notes.NotesText, "the figures are missing or not physical")) {
          tally.noAirUntold += noAir;
          wrong.push_back("no air untold");
        }
        // Answered No at the first question.
        std::string noNote;
        if (run.questions > 0) {
          SweepRun stopped;
          RunOnce(file, range, variant, true, stopped);
          ++tally.noRuns;
          const vm::BrakePowerPoints shown = vm::CountBrakePower(*stopped.calc->results);
          const vm::RunResults& sr = *stopped.calc->results;
          const int stopRpm = std::stoi(range.start) + (sr.RpmPointCount - 1) * std::stoi(range.step);
          if (shown.withPower == 0 && at3000() == LowerRpmPower::Power && stopRpm <= 3000) {
            ++tally.noRunsBelow;
          } else if (shown.withPower == 0 && at3000() == LowerRpmPower::Power) {
            ++tally.noRunsOwed;
            const bool told = Has(stopped.notes.NotesText, "It makes power at 3000 RPM");
            if (told) ++tally.noRunsTold;
            else wrong.push_back("No: power at 3000 untold");
          }
          CheckClaims(stopped.notes.NotesText, *stopped.calc->results, at3000, tally, wrong);
          noNote = stopped.notes.NotesSummary;
        }
        std::cout << file.filename().string() << " | " << range.Label() << " | " << variant.label
                  << " | " << run.notes.NotesSummary << " | questions " << run.questions
                  << (noNote.empty() ? "" : " | after No: " + noNote);
        for (const auto& w : wrong) std::cout << " | FALSE: " << w;
        std::cout << '\n';
        if (show) {
          std::string notes = run.notes.NotesText;
          std::replace(notes.begin(), notes.end(), '\r', '\n');
          std::cout << run.calc->ResultsText() << notes << "\n\n";
        }
      }
    }
  }
  std::cout << "runs " << tally.runs << ", trials " << tally.trials << ", claims about other RPMs "
            << tally.claims << " (false " << tally.falseClaims << "), points with torque from no "
            << "air or fuel " << tally.noAirPoints << " (untold " << tally.noAirUntold
            << "), runs answered No " << tally.noRuns << " (owed 'power at 3000' "
            << tally.noRunsOwed << ", told " << tally.noRunsTold
            << "; stopped at or below 3000 RPM, not tried: " << tally.noRunsBelow << ")\n";
  return tally.falseClaims + tally.noAirUntold == 0 && tally.noRunsTold == tally.noRunsOwed ? 0 : 2;
}
