#pragma once
// What the user's Calc HP works on, apart from the program's own state: an
// engine, the results window it shows its run on, and the warnings the user
// let pass. The whole runs that follow a run's notes or save and put back
// its test run Calc HP on it as the main window does, with the real models.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "app/calc_hp.h"
#include "engine/engine_data.h"
#include "engine/name_tables.h"
#include "engine/shell_state.h"
#include "filelib/calc_error_log.h"
#include "filelib/file_library_hooks.h"
#include "platform/scripted_prompter.h"
#include "results/results_context.h"
#include "results/save_test_flow.h"
#include "settings/config_data.h"
#include "settings/preferences.h"
#include "sim/models/ducts/duct_state.h"
#include "sim/run/cycle/real_cycle_models.h"
#include "sim/run/driver/tuning_flags.h"

namespace vm::testing {

struct UserCalc {
  EngineData engine;
  ShellState shell;
  Preferences prefs;
  ConfigData config;
  NameTables names;
  std::unique_ptr<RunResults> results = std::make_unique<RunResults>();
  ResultsGrid grid;
  ResultsView view;
  CalcErrorLog errorLog;
  FileLibraryHooks fileHooks;
  ResultsHooks hooks;
  AcceptedWarnings accepted;
  TuningFlags tuning;
  DuctMeshes ducts;
  // The program folder the run reads and writes.
  std::filesystem::path folder;
  // The engine as the user last opened or saved it; nothing where the test
  // keeps none.
  std::unique_ptr<EngineData> asOpened;

  ResultsContext Context() {
    return {engine, shell,    prefs,     config, names,  *results, grid,
            view,   errorLog, fileHooks, hooks,  folder, asOpened.get()};
  }

  CalcHpOutcome Run() {
    CalcHpWindows windows;
    windows.makeHost = [] { return std::make_unique<SilentRunHost>(); };
    const CycleModelsMaker real = [](DuctMeshes& ducts, CalcErrorLog& log) {
      return std::unique_ptr<CycleModels>(std::make_unique<RealCycleModels>(ducts, log));
    };
    return RunCalcHp(Context(), accepted, tuning, ducts, real, windows);
  }
};

// The test of `run` saved as the user saves it in Save Test Data: the
// library folder `folder` chosen, `name` typed and Save clicked, every
// question answered Yes.
inline void SaveAsTheWindowDoes(UserCalc& run, ScriptedPrompter& prompter, const char* folder,
                                const char* name) {
  prompter.answers.assign(4, Answer::Yes);
  SaveTestFlow flow(run.Context(), kSaveCurrentResults);
  flow.Activate();
  const auto& folders = flow.View().Folders;
  const auto at = std::find(folders.begin(), folders.end(), folder);
  ASSERT_NE(at, folders.end());
  flow.SelectFolder(static_cast<int>(at - folders.begin()));
  flow.NameEdited(name);
  ASSERT_EQ(flow.Press(kSaveOnlyButton), SaveTestStep::Close);
}

}  // namespace vm::testing
