#pragma once
// The program's state, owned in one place: made where the program starts
// (and by each test for itself) and handed down to the windows and the
// functions that read or write it.
#include <filesystem>

#include "app/main_startup.h"
#include "app/notice_file.h"
#include "editors/compressor_map_editor.h"
#include "engine/engine_data.h"
#include "engine/name_tables.h"
#include "engine/shell_state.h"
#include "examples/example_state.h"
#include "examples/flow_bench_open.h"
#include "filelib/calc_error_log.h"
#include "filelib/file_library_hooks.h"
#include "graphs/graph_state.h"
#include "help/viewers.h"
#include "platform/program_folder.h"
#include "prefs/pref_form.h"
#include "prefs/vehicle_summary.h"
#include "results/results_context.h"
#include "results/results_view.h"
#include "settings/config_data.h"
#include "settings/preferences.h"
#include "sim/checks/accepted_warnings.h"
#include "sim/models/ducts/duct_state.h"
#include "sim/models/induction/shown_map_view.h"
#include "sim/run/driver/tuning_flags.h"
#include "sim/table/results_grid.h"
#include "sim/table/results_table.h"

namespace vm {

struct ProgramState {
  ProgramState() = default;
  ProgramState(const ProgramState&) = delete;
  ProgramState& operator=(const ProgramState&) = delete;

  // The program folder: where the program reads and writes its files. Set
  // where the program starts (DefaultProgramFolder), and by each test for
  // itself; always absolute.
  std::filesystem::path folder;
  EngineData engine;
  // The engine as the user last opened or saved it: what a run that fails
  // tries first, and the user's changes since are undone one at a time.
  EngineData engineAsOpened;
  ShellState shell;
  Preferences prefs;
  ConfigData config;
  NameTables names;
  GraphState graphs;
  RunResults results;
  ResultsGrid grid;
  ResultsView view;
  CalcErrorLog errorLog;
  DuctMeshes ducts;
  TuningFlags tuning;
  ExampleState examples;
  MapEditorState mapEditor;
  // The map window showing a run's map, on which the run marks its points.
  ShownMapView shownMap;
  VehicleLinkMemory vehicleLink;
  ParagraphBuffer paragraphLines;
  int flowBenchSaveWarned = 0;
  ViewerRun viewers;
  StartupRun startup;
  AcceptedWarnings acceptedWarnings;
};

// What the main window works on: the program's state with the hooks it
// calls.
MainContext ProgramMainContext(ProgramState& program);
// What the Preferences window works on.
PrefFormContext ProgramPrefContext(ProgramState& program);
// What the results display, the saved tests and the history log work on.
ResultsContext ProgramResultsContext(ProgramState& program);
// What the open and save routines work on: the program's engine, shell
// state and preferences with the file library's hooks.
FileLibraryContext ProgramFileContext(ProgramState& program);

}  // namespace vm
