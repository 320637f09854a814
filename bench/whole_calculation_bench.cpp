// Whole calculations of the shipped example engines, each over the RPM
// range its file gives, as "Calc HP" runs them but without windows: wall
// time per calculation, per simulated engine cycle and per sub-step. Besides
// the shipped engines: a one-cylinder engine of 86 x 86 mm at a single
// 3000 rpm point (the per-cycle cost with few, short ducts), and a chain of
// four conditions on the shipped V8. Each names the file system its program
// folder is on: the system's temporary folder may be in memory, so the
// shipped V8 runs once more with its program folder, and so its cycle-data
// file, in the build tree on disk (or in VELMORA_BENCH_DISK_FOLDER).
// `velmora_results_table` prints the results of the shipped engines.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>

#include "engine/spec_slots.h"
#include "platform/program_folder.h"
#include "platform/scripted_prompter.h"
#include "sim/run/driver/forwarding_cycle_models.h"
#include "sim/run/driver/headless_calculation.h"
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

vm::bench::ScratchProgramFolder& DiskFolder() {
  const char* chosen = std::getenv("VELMORA_BENCH_DISK_FOLDER");
  static vm::bench::ScratchProgramFolder folder(chosen && *chosen ? chosen
                                                                  : VELMORA_BENCH_DISK_DIR);
  return folder;
}

using SpecChanges = std::function<void(vm::EngineData&)>;

// Runs `file` with `changes` made to its specs; `completeRows` is what the
// results table's row count must be after a complete run.
void RunEngine(benchmark::State& state, vm::bench::ScratchProgramFolder& folder,
               const std::string& file, int repeatability, const SpecChanges& changes = {},
               int completeRows = 50) {
  if (!folder.ok()) {
    state.SkipWithError("no scratch program folder");
    return;
  }
  state.SetLabel(vm::bench::FileSystemKind(folder.path()));
  vm::ScriptedPrompter prompter;  // no window may wait for an answer
  vm::ScopedPrompter scope(prompter);
  vm::HeadlessCalculation calc(folder.path());
  const auto path = file == "CURENGPR.QRV"
                        ? vm::ResolvePath(file, folder.path())
                        : vm::ResolvePath("Example Total Engine Files", folder.path()) / file;
  std::string problem;
  if (!calc.LoadEngine(path, problem)) {
    state.SkipWithError(problem.c_str());
    return;
  }
  calc.prefs.Prefs[vm::kPrefCalcRepeatability] = repeatability;
  if (changes) changes(calc.engine);
  CountingModels counting(*calc.real);
  std::chrono::duration<double> elapsed{0};
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    calc.Run(counting);
    elapsed += std::chrono::steady_clock::now() - start;
    if (calc.results->Status.Failed() || calc.results->ResultRowCount != completeRows) {
      state.SkipWithError("the calculation did not complete");
      return;
    }
  }
  const double runs = static_cast<double>(state.iterations());
  const double cycles = static_cast<double>(counting.cycles);
  const double subSteps = static_cast<double>(counting.subSteps);
  state.counters["points"] = calc.results->RpmPointCount;
  state.counters["cycles"] = cycles / runs;
  state.counters["ms/cycle"] = 1e3 * elapsed.count() / cycles;
  state.counters["us/substep"] = 1e6 * elapsed.count() / subSteps;
  state.counters["cells in"] = calc.ducts->DuctCellCount[vm::kIntakeDuct];
  state.counters["cells ex"] = calc.ducts->DuctCellCount[vm::kExhaustDuct];
}

const char* const kEngines[] = {
    "350 SB V8 Street.QRV",       "2.0L 16V EFI.QRV",         "2.0L 16V Turbo.QRV",
    "454 BB V8 Roots Blown.QRV", "383 SB V8 Centrifugal SC.QRV", "5.9L I6 Turbo Diesel.QRV",
};

// One cylinder of the 2.0 litre four (86 x 86 mm) at compression 10, run at
// 3000 rpm only; the runner, header and collector give ducts of 10 and 15
// cells.
void OneCylinder(vm::EngineData& engine) {
  auto& s = engine.SpecStore;
  s[vm::slot::CylinderCount] = "1";
  s[vm::slot::CompressionRatio] = "10";
  s[vm::slot::IntakeRunnerLength] = "10.5";
  s[vm::slot::ExhaustDesign] = "0";  // one primary into a collector
  s[vm::slot::HeaderPrimaryLength] = "30";
  s[vm::slot::CollectorModel] = "2";
  s[vm::slot::CollectorLength] = "12";
  s[vm::slot::CollectorDiameter] = "2.25";
  s[vm::slot::StartRpm] = "3000";
  s[vm::slot::RpmStepCount] = "1";
}

// Four conditions of the shipped V8: intake centerline 100, 112, 124, 136.
void FourConditionChain(vm::EngineData& engine) {
  auto& s = engine.SpecStore;
  s[vm::slot::ChainOff] = "0";
  s[vm::slot::ChainSpecCount] = "1";
  s[vm::slot::ChainSpec1] = "0";
  s[vm::slot::ChainSteps1] = "2";
  s[vm::slot::ChainStart1] = "100";
  s[vm::slot::ChainStep1] = "12";
}

void Register(const std::string& name, std::function<void(benchmark::State&)> run) {
  benchmark::RegisterBenchmark(name.c_str(), std::move(run))
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime();
}

// Each shipped example at "Standard" repeatability, the shipped V8 at the
// two finer ones, the one-cylinder engine and the V8's chain.
const bool kRegistered = [] {
  for (const char* file : kEngines) {
    Register(std::string("WholeCalculation/") + file,
             [file](benchmark::State& s) { RunEngine(s, Folder(), file, 0); });
  }
  for (int level : {1, 2}) {
    Register("WholeCalculation/350 SB V8 Street.QRV/repeatability " + std::to_string(level),
             [level](benchmark::State& s) {
               RunEngine(s, Folder(), "350 SB V8 Street.QRV", level);
             });
  }
  Register("WholeCalculation/350 SB V8 Street.QRV/disk folder", [](benchmark::State& s) {
    RunEngine(s, DiskFolder(), "350 SB V8 Street.QRV", 0);
  });
  Register("WholeCalculation/one cylinder 86x86 CR10 3000 rpm",
           [](benchmark::State& s) { RunEngine(s, Folder(), "2.0L 16V EFI.QRV", 0, OneCylinder); });
  // A chain's table holds the RPM row and three rows per condition.
  Register("ChainCalculation/350 SB V8 Street.QRV/4 conditions", [](benchmark::State& s) {
    RunEngine(s, Folder(), "350 SB V8 Street.QRV", 0, FourConditionChain, 1 + 3 * 4);
  });
  return true;
}();

}  // namespace
