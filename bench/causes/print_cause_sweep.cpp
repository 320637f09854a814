// Follows the cures the notes give as a user would, over the shipped
// engines, six RPM ranges and variants of each (as shipped, a carburettor
// of 60 and of 100 cfm, and a few settings at each end of their ranges).
// Each run is made as Calc HP makes it, a user answering Yes to every
// question; where RPMs failed, the cure is tried as Calc HP tries it. A
// setting named is then typed as named and the whole range run again: it
// must give what the notes said (power, or figures an engine can give, at
// every RPM, with no question), else it is counted false; a range named is
// typed and run, and must show what the notes said it showed. Each run is
// also made again with a Runner Taper of 10: where that changes no figure,
// the number of questions must stay the same. Prints one line per cure
// told or count failed, then the totals and the time the trials took.
//
//   velmora_cause_sweep [--engine FILE]... [--range START/STEPS/STEP]... [--no-pairs]
//                       [--questions]
// --questions prints every run's count of questions, and the tapered run's.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "engine/slot_section.h"
#include "engine/spec_help_file.h"
#include "engine/spec_slots.h"
#include "platform/number_forms.h"
#include "platform/scripted_prompter.h"
#include "sim/checks/accepted_warnings.h"
#include "sim/checks/input_check.h"
#include "sim/run/driver/cure_trials.h"
#include "sim/run/driver/headless_calculation.h"
#include "sim/table/impossible_points.h"
#include "sim/table/result_rows.h"
#include "sim/table/brake_power_points.h"
#include "sim/table/tried_cures.h"
#include "support/scratch_program_folder.h"
#include "support/yes_to_each.h"

namespace {

namespace fs = std::filesystem;

using vm::bench::YesToEach;

struct Range {
  int start, steps, step;
};

using Settings = std::vector<std::pair<int, std::string>>;

struct Variant {
  std::string name;
  Settings settings;
};

// One whole run as the user makes it.
struct Outcome {
  bool refused = false;
  int questions = 0;
  std::unique_ptr<vm::HeadlessCalculation> calc;
};

Outcome RunWhole(const fs::path& file, const Range& range, const Settings& settings) {
  Outcome out;
  out.calc = std::make_unique<vm::HeadlessCalculation>();
  vm::HeadlessCalculation& calc = *out.calc;
  std::string problem;
  if (!calc.LoadEngine(file, problem)) {
    out.refused = true;
    return out;
  }
  vm::EngineData& e = calc.engine;
  e.SpecStore[vm::slot::StartRpm] = std::to_string(range.start);
  e.SpecStore[vm::slot::RpmStepCount] = std::to_string(range.steps);
  e.SpecStore[vm::slot::RpmStep] = std::to_string(range.step);
  for (const auto& [slot, text] : settings) e.SpecStore[slot] = text;
  YesToEach user;
  vm::ScopedPrompter scope(user);
  vm::AcceptedWarnings accepted;
  vm::CalcErrorLog log;
  vm::CheckInputSpecs({e, calc.shell, accepted, log, calc.prefs.MetricUnits()});
  if (calc.shell.InputErrorFlag == 1) {
    out.refused = true;
    return out;
  }
  user.questions = 0;
  calc.Run();
  out.questions = user.questions;
  return out;
}

// Whether the run with a setting moved gave what the notes said: no
// question, every RPM of the range with power (or figures an engine can
// give), and nothing the run shown had lost.
bool SettingHolds(const Outcome& base, const Outcome& moved, const vm::SettingCure& cure,
                  int steps) {
  if (moved.refused || moved.questions > 0) return false;
  const vm::RunResults& b = *base.calc->results;
  const vm::RunResults& m = *moved.calc->results;
  if (m.Status.Failed() || m.RpmPointCount < steps) return false;
  for (int p = 1; p <= steps; ++p) {
    const bool physical = !vm::PointImpossible(m, p);
    const bool power = physical && vm::ResultCellNumber(m, p, vm::row::TorqueRow) > 0;
    if (!physical || (cure.gives == vm::CureGives::Power && !power)) return false;
    const bool had = p <= b.RpmPointCount && vm::ResultCellWritten(b, p, vm::row::TorqueRow) &&
                     !vm::PointImpossible(b, p);
    if (had && vm::ResultCellNumber(b, p, vm::row::TorqueRow) > 0 && !power) return false;
  }
  return vm::CountBrakePower(m).withPower == cure.withPower;
}

// Whether the range's run showed what the notes said.
bool RangeHolds(const Outcome& run, const vm::RangeTrial& range) {
  if (run.refused || run.questions > 0) return false;
  const vm::BrakePowerPoints power = vm::CountBrakePower(*run.calc->results);
  return power.shown == range.shown && power.withPower == range.withPower;
}

// A setting at its lower and its upper end, from its menu's help file.
std::vector<Variant> AtTheirEnds(const std::vector<int>& slots) {
  std::vector<Variant> out;
  for (const int slot : slots) {
    const int menu = vm::SectionOfSlot(slot);
    const auto help = vm::ReadSpecHelpFile(menu, false);
    const std::size_t item = static_cast<std::size_t>(slot - vm::SectionStart[menu]);
    if (!help || item >= help->size()) continue;
    const vm::SpecHelp& h = (*help)[item];
    for (const double end : {static_cast<double>(h.min), static_cast<double>(h.UpperLimit())}) {
      const std::string text = vm::PlainText(end, 7);
      out.push_back({h.caption + " " + text, {{slot, text}}});
    }
  }
  return out;
}

double Seconds(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double>(d).count();
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<fs::path> engines;
  std::vector<Range> ranges;
  bool pairs = true;
  bool questions = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--engine" && i + 1 < argc) {
      engines.emplace_back(argv[++i]);
    } else if (arg == "--range" && i + 1 < argc) {
      Range r{};
      if (std::sscanf(argv[++i], "%d/%d/%d", &r.start, &r.steps, &r.step) != 3) return 1;
      ranges.push_back(r);
    } else if (arg == "--no-pairs") {
      pairs = false;
    } else if (arg == "--questions") {
      questions = true;
    } else {
      std::cerr << "usage: velmora_cause_sweep [--engine FILE]... [--range START/STEPS/STEP]... "
                   "[--no-pairs] [--questions]\n";
      return 1;
    }
  }
  vm::bench::ScratchProgramFolder folder;
  if (!folder.ok()) {
    std::cerr << "The scratch program folder cannot be made.\n";
    return 1;
  }
  if (engines.empty()) engines = vm::bench::ShippedEngines();
  if (ranges.empty())
    ranges = {{500, 20, 500},   {1000, 20, 500},  {2500, 9, 500},
              {4000, 2, 1000},  {12000, 16, 500}, {15000, 20, 500}};
  std::vector<Variant> variants = {{"as shipped", {}},
                                   {"carb 60 cfm", {{vm::slot::CarbCfmRating, "60"}}},
                                   {"carb 100 cfm", {{vm::slot::CarbCfmRating, "100"}}}};
  for (Variant& v : AtTheirEnds({vm::slot::IntakeDuration, vm::slot::IntakePortDiameter,
                                 vm::slot::Bore, vm::slot::CollectorTaper}))
    variants.push_back(std::move(v));
  const auto models = [](vm::DuctMeshes& ducts, vm::CalcErrorLog& log) {
    return std::unique_ptr<vm::CycleModels>(std::make_unique<vm::RealCycleModels>(ducts, log));
  };

  int runs = 0, refused = 0, failedRuns = 0, settingCures = 0, rangesTold = 0, falseCures = 0;
  int pairsSame = 0, pairsOtherQuestions = 0;
  double trialSeconds = 0, slowestTrial = 0, runSeconds = 0;
  for (const fs::path& file : engines) {
    for (const Range& range : ranges) {
      for (const Variant& v : variants) {
        const auto started = std::chrono::steady_clock::now();
        const Outcome base = RunWhole(file, range, v.settings);
        runSeconds += Seconds(std::chrono::steady_clock::now() - started);
        if (base.refused) {
          ++refused;
          continue;
        }
        ++runs;
        vm::HeadlessCalculation& calc = *base.calc;
        const std::string label = file.filename().string() + " " + std::to_string(range.start) +
                                  "/" + std::to_string(range.steps) + "/" +
                                  std::to_string(range.step) + " " + v.name;
        if (vm::RunNeedsCure(*calc.results)) {
          ++failedRuns;
          vm::SilentRunHost host;
          const auto t0 = std::chrono::steady_clock::now();
          const vm::CureTrials cures =
              vm::TryCures(*calc.results, calc.engine, calc.prefs, models, host);
          const double took = Seconds(std::chrono::steady_clock::now() - t0);
          trialSeconds += took;
          slowestTrial = std::max(slowestTrial, took);
          if (cures.setting) {
            ++settingCures;
            Settings moved = v.settings;
            moved.emplace_back(cures.setting->slot, cures.setting->movedTo);
            const bool holds =
                SettingHolds(base, RunWhole(file, range, moved), *cures.setting, range.steps);
            if (!holds) ++falseCures;
            std::cout << label << ": " << vm::CureSentence(cures)
                      << (holds ? "" : "  FALSE") << '\n';
          } else if (cures.range.Run()) {
            ++rangesTold;
            const Range lower{cures.range.start, cures.range.steps, cures.range.step};
            const bool holds = RangeHolds(RunWhole(file, lower, v.settings), cures.range);
            if (!holds) ++falseCures;
            std::cout << label << ": " << vm::CureSentence(cures)
                      << (holds ? "" : "  FALSE") << '\n';
          }
        }
        if (pairs) {
          Settings tapered = v.settings;
          tapered.emplace_back(vm::slot::IntakeRunnerTaper, "10");
          const Outcome other = RunWhole(file, range, tapered);
          if (questions)
            std::cout << label << ": " << base.questions << " questions, "
                      << (other.refused ? -1 : other.questions) << " with a Runner Taper of 10\n";
          if (!other.refused && other.calc->ResultsText() == calc.ResultsText()) {
            ++pairsSame;
            if (other.questions != base.questions) {
              ++pairsOtherQuestions;
              std::cout << label << ": " << base.questions << " questions, " << other.questions
                        << " with a Runner Taper of 10 that changes no figure\n";
            }
          }
        }
      }
    }
  }
  std::printf(
      "\n%d runs (%d refused by the check), %d with RPMs that failed\n"
      "%d settings named as a cure, %d ranges told, %d of them false when followed\n"
      "%d runs whose figures a Runner Taper of 10 leaves alone, %d of them asking otherwise\n"
      "trials: %.2f s in all, %.3f s a failed run on average, %.3f s the slowest; "
      "the runs themselves %.1f s\n",
      runs, refused, failedRuns, settingCures, rangesTold, falseCures, pairsSame,
      pairsOtherQuestions, trialSeconds, failedRuns > 0 ? trialSeconds / failedRuns : 0.0,
      slowestTrial, runSeconds);
  return falseCures == 0 && pairsOtherQuestions == 0 ? 0 : 2;
}
