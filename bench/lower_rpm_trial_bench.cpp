// What the trial below a run's range costs a Calc HP: the shipped V8 run as
// the use case runs it, the calculation and then the trial where no RPM it
// reached gave power an engine can give, beside the calculation alone. A
// run that gives power must cost nothing more; one that gives none, or that
// the user stopped at its first error, a fraction of a second.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "engine/spec_slots.h"
#include "platform/program_folder.h"
#include "platform/scripted_prompter.h"
#include "sim/run/cycle/real_cycle_models.h"
#include "sim/run/driver/headless_calculation.h"
#include "sim/run/driver/lower_rpm_run.h"
#include "support/scratch_program_folder.h"

namespace {

vm::bench::ScratchProgramFolder& Folder() {
  static vm::bench::ScratchProgramFolder folder;
  return folder;
}

struct TrialCase {
  const char* name;
  const char* start;  // "" = the engine's own range
  const char* points;
  const char* step;
  const char* carbCfm;  // "" = as shipped
  bool noAtFirstError;  // else Yes to every question
};

const TrialCase kCases[] = {
    {"own range (power)", "", "", "", "", false},
    {"15000 to 24500 (no power)", "15000", "20", "500", "", false},
    {"15000 to 24500 (No at the first error)", "15000", "20", "500", "", true},
    {"4000 and 5000 at 60 cfm (none at 3000 either)", "4000", "2", "1000", "60", false},
};

// Runs the case, with the trial after the calculation when `trial`.
void RunCase(benchmark::State& state, const TrialCase& c, bool trial) {
  if (!Folder().ok()) {
    state.SkipWithError("no scratch program folder");
    return;
  }
  vm::SetProgramFolder(Folder().path());
  vm::HeadlessCalculation calc;
  std::string problem;
  if (!calc.LoadEngine(vm::ProgramPath("CURENGPR.QRV"), problem)) {
    state.SkipWithError(problem.c_str());
    return;
  }
  auto& specs = calc.engine.SpecStore;
  if (*c.start) {
    specs[vm::slot::StartRpm] = c.start;
    specs[vm::slot::RpmStepCount] = c.points;
    specs[vm::slot::RpmStep] = c.step;
  }
  if (*c.carbCfm) specs[vm::slot::CarbCfmRating] = c.carbCfm;
  const vm::CycleModelsMaker models = [](vm::DuctMeshes& ducts, vm::CalcErrorLog& log) {
    return std::unique_ptr<vm::CycleModels>(std::make_unique<vm::RealCycleModels>(ducts, log));
  };
  int tried = 0;
  for (auto _ : state) {
    vm::ScriptedPrompter prompter;
    vm::ScopedPrompter scope(prompter);
    if (c.noAtFirstError) prompter.answers.push_back(vm::Answer::No);
    prompter.answers.insert(prompter.answers.end(), 50, vm::Answer::Yes);
    calc.Run();
    if (trial) vm::TryLowerRpm(*calc.results, calc.engine, calc.prefs, models);
    tried = calc.results->LowerRpm.Rpm;
  }
  state.counters["tried at"] = tried;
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
