// What the cure trials after a run cost a Calc HP: a shipped engine run as
// the use case runs it, the calculation and then the trials (whole runs of
// the range with a setting moved, or a lower range) where RPMs failed,
// beside the calculation alone. A run that gives power everywhere must cost
// nothing more; the trials of one that failed are at most four runs of its
// range, and a setting the run does not read costs none ("trial runs"
// counts every run of the range the trials made).
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "engine/spec_slots.h"
#include "platform/program_folder.h"
#include "platform/scripted_prompter.h"
#include "sim/run/cycle/real_cycle_models.h"
#include "sim/run/driver/headless_calculation.h"
#include "sim/run/driver/cure_trials.h"
#include "support/rerun_check.h"
#include "support/scratch_program_folder.h"

namespace {

vm::bench::ScratchProgramFolder& Folder() {
  static vm::bench::ScratchProgramFolder folder;
  return folder;
}

struct TrialCase {
  const char* name;
  const char* file;   // below the program folder
  const char* start;  // "" = the engine's own range
  const char* points;
  const char* step;
  int slot;             // a setting changed, 0 = none
  const char* value;
  int slot2;            // a second one, 0 = none
  const char* value2;
  bool noAtFirstError;  // else Yes to every question
};

const TrialCase kCases[] = {
    {"own range (power)", "CURENGPR.QRV", "", "", "", 0, "", 0, "", false},
    {"15000 to 24500 (no power)", "CURENGPR.QRV", "15000", "20", "500", 0, "", 0, "", false},
    {"15000 to 24500 (No at the first error)", "CURENGPR.QRV", "15000", "20", "500", 0, "", 0, "",
     true},
    {"4000 and 5000 at 60 cfm", "CURENGPR.QRV", "4000", "2", "1000", vm::slot::CarbCfmRating,
     "60", 0, "", false},
    {"2.0L Turbo, exhaust 10 cfm, 1000 to 10500",
     "Example Total Engine Files/2.0L 16V Turbo.QRV", "1000", "20", "500",
     vm::slot::ExhaustSystemCfm, "10", 0, "", false},
    // The taper of straight runners is not read: one trial, the exhaust's.
    {"2.0L Turbo, exhaust 10 cfm, straight runners' taper 10, 1000 to 10500",
     "Example Total Engine Files/2.0L 16V Turbo.QRV", "1000", "20", "500",
     vm::slot::ExhaustSystemCfm, "10", vm::slot::IntakeRunnerTaper, "10", false},
    // The shipped 454's intercooler rating stands at the top of its range,
    // but it has no intercooler: a run that fails tries nothing there.
    {"454 as shipped, 1000 to 10500 (fails at its top)",
     "Example Total Engine Files/454 BB V8 Roots Blown.QRV", "1000", "20", "500", 0, "", 0, "",
     false},
    {"454 as shipped, 12000 to 19500 (no power)",
     "Example Total Engine Files/454 BB V8 Roots Blown.QRV", "12000", "16", "500", 0, "", 0, "",
     false},
};

// Counts the trial runs of the range it is told of.
class CountingHost : public vm::SilentRunHost {
 public:
  void CureTrialStarted(const std::string&, int, int) override { ++started; }
  int started = 0;
};

// Runs the case, with the trial after the calculation when `trial`.
void RunCase(benchmark::State& state, const TrialCase& c, bool trial) {
  if (!Folder().ok()) {
    state.SkipWithError("no scratch program folder");
    return;
  }
  vm::HeadlessCalculation calc(Folder().path());
  std::string problem;
  if (!calc.LoadEngine(vm::ResolvePath(c.file, Folder().path()), problem)) {
    state.SkipWithError(problem.c_str());
    return;
  }
  auto& specs = calc.engine.SpecStore;
  if (*c.start) {
    specs[vm::slot::StartRpm] = c.start;
    specs[vm::slot::RpmStepCount] = c.points;
    specs[vm::slot::RpmStep] = c.step;
  }
  if (c.slot != 0) specs[c.slot] = c.value;
  if (c.slot2 != 0) specs[c.slot2] = c.value2;
  const vm::CycleModelsMaker models = [](vm::DuctMeshes& ducts, vm::CalcErrorLog& log) {
    return std::unique_ptr<vm::CycleModels>(std::make_unique<vm::RealCycleModels>(ducts, log));
  };
  const vm::RunCheck check =
      vm::bench::UserRerunCheck(calc.engine, calc.prefs.MetricUnits(), calc.folder);
  int runs = 0;
  for (auto _ : state) {
    CountingHost host;
    vm::ScriptedPrompter prompter;
    vm::ScopedPrompter scope(prompter);
    prompter.answersQuestionsOnly = true;
    if (c.noAtFirstError) prompter.answers.push_back(vm::Answer::No);
    prompter.answers.insert(prompter.answers.end(), 50, vm::Answer::Yes);
    calc.Run();
    if (!trial) continue;
    const vm::CureTrials cures =
        vm::TryCures(*calc.results, calc.engine, nullptr, calc.prefs, calc.folder, check, models, host);
    runs = host.started;
  }
  // Every run of the range the trials made, whatever it gave.
  state.counters["trial runs"] = runs;
  state.counters["failed"] = vm::RunNeedsCure(*calc.results, vm::BoundsOf(calc.engine)) ? 1 : 0;
  state.counters["points"] = calc.results->RpmPointCount;
}

const bool kRegistered = [] {
  for (const TrialCase& c : kCases) {
    for (bool trial : {false, true}) {
      const std::string name =
          std::string(trial ? "CalcHpWithTrial/" : "CalcHpWithoutTrial/") + c.name;
      benchmark::RegisterBenchmark(name.c_str(),
                                   [&c, trial](benchmark::State& s) { RunCase(s, c, trial); })
          ->Unit(benchmark::kMillisecond)
          ->UseRealTime();
    }
  }
  return true;
}();

}  // namespace
