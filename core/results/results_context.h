#pragma once
// Everything the results display, the test files and the history log work
// on, and the calls they make into windows built apart from them. The
// program's state makes the program's own (ProgramResultsContext); tests
// build their own.
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/engine_data.h"
#include "engine/name_tables.h"
#include "engine/shell_state.h"
#include "filelib/calc_error_log.h"
#include "filelib/file_library_hooks.h"
#include "results/results_view.h"
#include "settings/config_data.h"
#include "settings/preferences.h"
#include "sim/table/results_grid.h"
#include "sim/table/results_table.h"

namespace vm {

// Calls into the windows. An empty hook does nothing: the window or action
// it stands for is not part of the program yet.
struct ResultsHooks {
  // Loads the results window when it is not loaded (it then reads the view
  // and listens to the grid).
  std::function<void()> LoadWindow;
  // The view changed: the window shows it again and lets waiting window
  // events run once.
  std::function<void()> Refresh;
  // The main window's caption, and its component names and comments.
  std::function<void()> UpdateMainCaption;
  std::function<void()> UpdateComponentLabels;
  // Shows first-use tip `number` modally.
  std::function<void(int number)> ShowTip;
  // Hands the power curve to the vehicle program VehicleProgramIndex
  // (mode 1: after a run) and shows its result summary.
  std::function<void(int mode)> AutoLinkVehicleProgram;
  // Shows a text file in a viewer, with its title.
  std::function<void(const std::string& path, const std::string& title)> ShowTextDocument;
  // Now, for the history log's titles; unset: the computer's local time.
  std::function<std::tm()> Now;
};

// The program's one set of results hooks: it holds no state, only the way
// the results reach their windows, installed where the program starts
// (tests install theirs).
ResultsHooks& ResultsWindowHooks();

struct ResultsContext {
  EngineData& engine;
  ShellState& shell;
  Preferences& prefs;
  ConfigData& config;
  NameTables& names;
  RunResults& results;
  ResultsGrid& grid;
  ResultsView& view;
  // The last run's error log: the display shows it when the run wrote one.
  CalcErrorLog& errorLog;
  FileLibraryHooks& fileHooks;
  ResultsHooks& hooks;
  // The program folder.
  const std::filesystem::path& folder;

  // The engine as the user last opened or saved it (FileLibraryContext):
  // a run that fails tries it first. Nothing where no one keeps it.
  EngineData* asOpened = nullptr;

  FileLibraryContext File() const { return {engine, shell, prefs, fileHooks, folder, asOpened}; }
  std::tm Now() const;
};

}  // namespace vm
