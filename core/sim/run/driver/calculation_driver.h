#pragma once
// The calculation driver: the current engine run over the RPM range of its
// calculation conditions, cycle after cycle at each RPM until the cycle
// settles, once for a single run or once per combination of the chained
// values in a chain run. Everything it produces goes where its context
// says: the results table, the cycle-data file, the shell's results flags. The
// driver owns the five loops (chain, RPM, cycle, crank step, sub-step) and
// leaves the physics between them to the engine model (CycleModels).
#include <filesystem>
#include <string>

#include "sim/models/ducts/duct_state.h"
#include "sim/run/driver/cycle_models.h"

namespace vm {

// What a calculation works on, all given by its caller: the engine it
// runs, the preferences it reads, the shell's state whose run flags it
// sets, the results it fills and the grid it shows them in, the
// configuration it reads and writes, the tuning window's settings it
// obeys, the duct meshes its run resets, the error log it writes and the
// program folder whose text files it reads and where its cycle-data file
// goes.
struct CalcContext {
  CalcContext(CycleModels& models, RunHost& host, EngineData& engine, const Preferences& prefs,
              ShellState& shell, RunResults& results, ResultsGrid& grid, ConfigData& config,
              TuningFlags& tuning, DuctMeshes& ducts, CalcErrorLog& errorLog,
              const std::filesystem::path& folder)
      : models(&models),
        host(&host),
        engine(&engine),
        prefs(&prefs),
        shell(&shell),
        results(&results),
        grid(&grid),
        config(&config),
        tuning(&tuning),
        ducts(&ducts),
        errorLog(&errorLog),
        folder(&folder) {}

  CycleModels* models;
  RunHost* host;
  EngineData* engine;
  const Preferences* prefs;
  ShellState* shell;
  RunResults* results;
  ResultsGrid* grid;
  ConfigData* config;
  TuningFlags* tuning;
  DuctMeshes* ducts;
  CalcErrorLog* errorLog;
  const std::filesystem::path* folder;
  // Where a single run whose results are shown leaves what it could not
  // write (the cycles its cycle-data file lacks, why its error log took
  // none or not all of its errors), for a caller that tells it together
  // with whatever else of the run could not be kept; nullptr: the run
  // tells it itself.
  std::string* unkept = nullptr;
  // False for a run aside from the one the user sees (a lower RPM tried
  // after it): the cycle-data file of the run shown stays as it is.
  bool writeCycleData = true;
};

// Runs one calculation. The callers have checked the input specs, erased
// the results and prepared the results window; afterwards they read the
// shell's StopRequest (2: abandoned, nothing to show) and the results.
// Returns false, having changed nothing, while another calculation runs:
// the windows it pumps must not start a second one over the first.
bool CalcPerformance(const CalcContext& context);

}  // namespace vm
