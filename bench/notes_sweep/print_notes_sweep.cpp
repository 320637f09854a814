// Sweeps the notes' own claims against runs: each engine file (every
// shipped one when none is named) over a set of RPM ranges and single
// changes, run as Calc HP runs it (Yes to every question, then the cure
// trials where RPMs failed) and once more answered No at its first
// question. Each line tells what the notes claimed and whether they hold:
// - one cure at most ("... and calculate again." once), and "Check the
//   specs you changed" only where no cure is told;
// - nothing about the engine in general: no "can not run", no claim of
//   power or none at an RPM the run did not show;
// - every point with torque or power from no air flow or no fuel is told
//   among the figures that are not physical;
// - after No at the first question, no count of RPMs "calculated" where
//   the table shows none.
// The cures themselves are followed as a user would by velmora_cause_sweep.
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
#include "sim/run/driver/cure_trials.h"
#include "sim/study/study_plan.h"
#include "sim/table/brake_power_points.h"
#include "sim/table/impossible_points.h"
#include "sim/table/result_rows.h"
#include "support/rerun_check.h"
#include "support/scratch_program_folder.h"

namespace {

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
      trials = 0, cures = 0;
};

vm::CycleModelsMaker RealModels() {
  return [](vm::DuctMeshes& ducts, vm::CalcErrorLog& log) -> std::unique_ptr<vm::CycleModels> {
    return std::make_unique<vm::RealCycleModels>(ducts, log);
  };
}

// One run of the engine as Calc HP runs it: the calculation, the cure
// trials where RPMs failed, and the notes, in the program folder `folder`.
struct SweepRun {
  explicit SweepRun(const std::filesystem::path& folder)
      : calc(std::make_unique<vm::HeadlessCalculation>(folder)) {}

  std::unique_ptr<vm::HeadlessCalculation> calc;
  vm::ResultNotes notes;
  int questions = 0;
};

bool RunOnce(const std::filesystem::path& file, const Range& range, const Variant& variant,
             bool noAtFirst, SweepRun& run) {
  vm::ScriptedPrompter prompter;
  vm::ScopedPrompter scope(prompter);
  prompter.answersQuestionsOnly = true;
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
  const vm::RunCheck check =
      vm::bench::UserRerunCheck(calc.engine, calc.prefs.MetricUnits(), calc.folder);
  calc.Run();
  for (const auto& m : prompter.shown)
    if (m.buttons == vm::Buttons::YesNo) ++run.questions;
  vm::SilentRunHost host;
  calc.results->Cures =
      vm::TryCures(*calc.results, calc.engine, nullptr, calc.prefs, calc.folder, check, RealModels(), host);
  const int injected = calc.real->Model().induction.FuelInjected == 1 ? 1 : 0;
  run.notes = vm::BuildResultNotes(*calc.results, calc.engine, calc.prefs, 0, injected);
  return true;
}

bool Has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

std::size_t Occurrences(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
    ++n;
  return n;
}

// The claims of `text`, each checked; false ones listed.
void CheckClaims(const std::string& text, Tally& tally, std::vector<std::string>& wrong) {
  auto claim = [&](bool holds, const std::string& what) {
    ++tally.claims;
    if (!holds) {
      ++tally.falseClaims;
      wrong.push_back(what);
    }
  };
  const std::size_t told = Occurrences(text, "and calculate again.");
  if (told > 0) ++tally.cures;
  claim(told <= 1, "two cures");
  if (Has(text, "Check the specs you changed")) claim(told == 0, "specs beside a cure");
  for (const char* general : {"can not run", "It makes none", "It makes power at", "either"})
    if (Has(text, general)) claim(false, std::string("'") + general + "'");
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
    for (const auto& shipped : vm::bench::ShippedEngines(folder.path()))
      if (shipped.filename() == file.filename()) file = shipped;
  }
  if (engines.empty()) engines = vm::bench::ShippedEngines(folder.path());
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
      for (const Range& range : ranges) {
        SweepRun run(folder.path());
        if (!RunOnce(file, range, variant, false, run)) {
          std::cerr << file.string() << " is not a total engine file\n";
          return 1;
        }
        ++tally.runs;
        const vm::RunResults& r = *run.calc->results;
        if (r.Cures.made) ++tally.trials;
        std::vector<std::string> wrong;
        CheckClaims(run.notes.NotesText, tally, wrong);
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
          SweepRun stopped(folder.path());
          RunOnce(file, range, variant, true, stopped);
          ++tally.noRuns;
          const vm::RunResults& sr = *stopped.calc->results;
          if (!vm::ResultCellWritten(sr, 1, vm::row::RpmRow)) {
            for (const char* none : {"1 of the 1 RPMs", "The table shows"})
              if (Has(stopped.notes.NotesText, none)) {
                ++tally.claims;
                ++tally.falseClaims;
                wrong.push_back(std::string("No at the first RPM: '") + none + "'");
              }
          }
          CheckClaims(stopped.notes.NotesText, tally, wrong);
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
  std::cout << "runs " << tally.runs << ", runs with cure trials " << tally.trials
            << ", notes telling a cure " << tally.cures << ", claims checked " << tally.claims
            << " (false " << tally.falseClaims << "), points with torque from no air or fuel "
            << tally.noAirPoints << " (untold " << tally.noAirUntold << "), runs answered No "
            << tally.noRuns << "\n";
  return tally.falseClaims + tally.noAirUntold == 0 ? 0 : 2;
}
