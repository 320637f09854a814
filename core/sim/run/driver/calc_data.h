#pragma once
// The tables one calculation reads and writes, owned together: a run apart
// from the program's own (a headless calculation, a test) keeps them here
// and hands the driver a context pointing at them.
#include <filesystem>
#include <memory>

#include "engine/engine_data.h"
#include "engine/shell_state.h"
#include "filelib/calc_error_log.h"
#include "settings/config_data.h"
#include "settings/preferences.h"
#include "sim/models/ducts/duct_state.h"
#include "sim/run/driver/calculation_driver.h"
#include "sim/run/driver/tuning_flags.h"
#include "sim/table/results_grid.h"
#include "sim/table/results_table.h"

namespace vm {

struct CalcData {
  EngineData engine;
  Preferences prefs;
  ShellState shell;
  std::unique_ptr<RunResults> results = std::make_unique<RunResults>();
  ResultsGrid grid;
  ConfigData config;
  TuningFlags tuning;
  std::unique_ptr<DuctMeshes> ducts = std::make_unique<DuctMeshes>();
  CalcErrorLog log;
  // The program folder the run reads and writes.
  std::filesystem::path folder;

  CalcContext Context(CycleModels& models, RunHost& host) {
    return CalcContext(models, host, engine, prefs, shell, *results, grid, config, tuning, *ducts,
                       log, folder);
  }
};

}  // namespace vm
