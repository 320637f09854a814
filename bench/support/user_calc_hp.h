#pragma once
// A Calc HP as the user makes it, without windows: the whole use case (the
// check, the run answering Yes to each question, the trials after it and
// the results shown with their notes) on an engine as it stands, timed up
// to the run's end and after it. The sweeps that follow the notes and the
// benchmark of the trials' cost share it.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/calc_hp.h"
#include "engine/engine_data.h"
#include "engine/name_tables.h"
#include "engine/shell_state.h"
#include "filelib/file_library_hooks.h"
#include "results/results_context.h"
#include "settings/config_data.h"
#include "settings/preferences.h"
#include "sim/run/driver/cycle_models.h"

namespace vm::bench {

struct UserCalcHp {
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
  // The engine as the user opened it (LoadUserEngine): a run that fails
  // tries it first, and the changes made since undone one at a time.
  std::unique_ptr<EngineData> asOpened;

  CalcHpOutcome outcome = CalcHpOutcome::InputRefused;
  int questions = 0;  // the run's questions, each answered Yes
  int runQuestions = 0;  // of them, those the run asked at an error, after the check's
  std::vector<int> failedStepRpms;  // of those, the RPMs asked about a step that failed
  double runMs = 0;   // from Calc HP to the run's end (its progress window closed)
  double afterMs = 0;  // from the run's end to the results shown: the trials
  int trialRuns = 0;   // the runs the trials made after it

  ResultsContext Context() {
    return {engine, shell,    prefs,     config, names,  *results, grid,
            view,   errorLog, fileHooks, hooks,  folder, asOpened.get()};
  }
};

// Loads the total engine `file` with its preferences (a millimetre file in
// millimetres), to run in the program folder `folder`; nothing, with
// `problem` in words, when it is not one.
std::unique_ptr<UserCalcHp> LoadUserEngine(const std::filesystem::path& file,
                                           const std::filesystem::path& folder,
                                           std::string& problem);

// Calc HP on `calc`'s engine as it stands, through the real models, or
// those `models` makes.
void RunCalcHpAsUser(UserCalcHp& calc, const CycleModelsMaker* models = nullptr);

}  // namespace vm::bench
