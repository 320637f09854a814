// What Calc HP costs after the run on the trials it makes for the notes:
// the whole use case (check, run, trials, results shown) timed on the
// shipped V8 at its own range, where every point gives power, and on runs
// with a point that fails: the V8 with a 60 cfm carburettor at 4000 / 2 /
// 1000 and the 383 with a 100 cfm carburettor at 12000 / 16 / 500. Built
// from old and new sources in turn, the medians compare them.
//
//   velmora_calc_hp_trials [--runs N]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/calc_hp.h"
#include "engine/name_tables.h"
#include "engine/spec_slots.h"
#include "filelib/file_library_hooks.h"
#include "platform/program_folder.h"
#include "platform/scripted_prompter.h"
#include "results/results_context.h"
#include "sim/run/cycle/real_cycle_models.h"
#include "sim/run/driver/headless_calculation.h"
#include "support/scratch_program_folder.h"
#include "support/yes_to_each.h"

namespace {

namespace fs = std::filesystem;

using vm::bench::YesToEach;

struct Case {
  const char* name;
  const char* file;  // below the program folder
  const char* range[3];
  const char* carbCfm;  // "" = as shipped
};

// One Calc HP of `c`, in milliseconds.
double TimeCalcHp(const Case& c) {
  vm::HeadlessCalculation loaded;
  std::string problem;
  if (!loaded.LoadEngine(vm::ProgramPath(c.file), problem)) {
    std::fprintf(stderr, "%s: %s\n", c.file, problem.c_str());
    std::exit(1);
  }
  vm::EngineData engine = loaded.engine;
  engine.SpecStore[vm::slot::StartRpm] = c.range[0];
  engine.SpecStore[vm::slot::RpmStepCount] = c.range[1];
  engine.SpecStore[vm::slot::RpmStep] = c.range[2];
  if (*c.carbCfm) engine.SpecStore[vm::slot::CarbCfmRating] = c.carbCfm;
  vm::ShellState shell;
  vm::Preferences prefs = loaded.prefs;
  vm::ConfigData config;
  vm::NameTables names;
  auto results = std::make_unique<vm::RunResults>();
  vm::ResultsGrid grid;
  vm::ResultsView view;
  vm::FileLibraryHooks fileHooks;
  vm::ResultsHooks hooks;
  const vm::ResultsContext context{engine,   shell, prefs, config,    names,
                                   *results, grid,  view,  fileHooks, hooks};
  vm::CalcHpWindows windows;
  windows.makeHost = [] { return std::make_unique<vm::SilentRunHost>(); };
  const vm::CycleModelsMaker models = [](vm::DuctMeshes& ducts, vm::CalcErrorLog& log) {
    return std::unique_ptr<vm::CycleModels>(std::make_unique<vm::RealCycleModels>(ducts, log));
  };
  YesToEach user;
  vm::ScopedPrompter scope(user);
  const auto start = std::chrono::steady_clock::now();
  vm::RunCalcHp(context, models, windows);
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 5;
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc) runs = std::atoi(argv[++i]);
  vm::bench::ScratchProgramFolder folder;
  if (!folder.ok()) {
    std::fprintf(stderr, "The scratch program folder cannot be made.\n");
    return 1;
  }
  const Case cases[] = {
      {"power (V8, its own range)", "CURENGPR.QRV", {"2500", "9", "500"}, ""},
      {"failed (V8 60 cfm, 4000/2/1000)", "CURENGPR.QRV", {"4000", "2", "1000"}, "60"},
      {"failed (383 100 cfm, 12000/16/500)",
       "Example Total Engine Files/383 SB V8 Centrifugal SC.QRV",
       {"12000", "16", "500"},
       "100"},
  };
  for (const Case& c : cases) {
    std::vector<double> ms;
    for (int r = 0; r < runs; ++r) ms.push_back(TimeCalcHp(c));
    std::sort(ms.begin(), ms.end());
    std::printf("%-38s median %8.1f ms  (%d runs, %.1f to %.1f)\n", c.name, ms[ms.size() / 2], runs,
                ms.front(), ms.back());
  }
  return 0;
}
