// Whole calculations of the shipped example engines, each over the RPM
// range its file gives, as "Calc HP" runs them but without windows: wall
// time per calculation, and the simulated cycles and sub-steps per second.
// `velmora_results_table` prints the results of the same engines.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/program_folder.h"
#include "platform/scripted_prompter.h"
#include "sim/run/forwarding_cycle_models.h"
#include "sim/run/headless_calculation.h"
#include "support/scratch_program_folder.h"

namespace {

// Counts what the real models do for the driver.
class CountingModels : public vm::ForwardingCycleModels {
 public:
  using ForwardingCycleModels::ForwardingCycleModels;

  bool StartCycle(vm::RunState& run) override {
    ++cycles;
    return ForwardingCycleModels::StartCycle(run);
  }
  void SubStep(vm::RunState& run) override {
    ++subSteps;
    ForwardingCycleModels::SubStep(run);
  }

  long cycles = 0;
  long subSteps = 0;
};

vm::bench::ScratchProgramFolder& Folder() {
  static vm::bench::ScratchProgramFolder folder;
  return folder;
}

void RunEngine(benchmark::State& state, const std::string& file, int repeatability) {
  if (!Folder().ok()) {
    state.SkipWithError("no scratch program folder");
    return;
  }
  vm::ScriptedPrompter prompter;  // no window may wait for an answer
  vm::ScopedPrompter scope(prompter);
  vm::HeadlessCalculation calc;
  const auto path = file == "CURENGPR.QRV"
                        ? vm::ProgramPath(file)
                        : vm::ProgramPath("Example Total Engine Files") / file;
  std::string problem;
  if (!calc.LoadEngine(path, problem)) {
    state.SkipWithError(problem.c_str());
    return;
  }
  calc.prefs.Prefs[vm::kPrefCalcRepeatability] = repeatability;
  CountingModels counting(*calc.real);
  for (auto _ : state) {
    calc.Run(counting);
    if (calc.results->ResultRowCount != 50) {
      state.SkipWithError("the calculation did not complete");
      return;
    }
  }
  const double runs = static_cast<double>(state.iterations());
  state.counters["points"] = calc.results->RpmPointCount;
  state.counters["cycles"] = static_cast<double>(counting.cycles) / runs;
  state.counters["cycles/s"] = benchmark::Counter(static_cast<double>(counting.cycles),
                                                  benchmark::Counter::kIsRate);
  state.counters["substeps/s"] = benchmark::Counter(static_cast<double>(counting.subSteps),
                                                    benchmark::Counter::kIsRate);
}

const char* const kEngines[] = {
    "350 SB V8 Street.QRV",       "2.0L 16V EFI.QRV",         "2.0L 16V Turbo.QRV",
    "454 BB V8 Roots Blown.QRV", "383 SB V8 Centrifugal SC.QRV", "5.9L I6 Turbo Diesel.QRV",
};

// Each shipped example at "Standard" repeatability, and the shipped V8 at
// the two finer ones.
const bool kRegistered = [] {
  for (const char* file : kEngines) {
    benchmark::RegisterBenchmark((std::string("WholeCalculation/") + file).c_str(),
                                 [file](benchmark::State& s) { RunEngine(s, file, 0); })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
  }
  for (int level : {1, 2}) {
    benchmark::RegisterBenchmark(
        ("WholeCalculation/350 SB V8 Street.QRV/repeatability " + std::to_string(level)).c_str(),
        [level](benchmark::State& s) { RunEngine(s, "350 SB V8 Street.QRV", level); })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
  }
  return true;
}();

}  // namespace
