#pragma once
// A program folder of the test's own with the shipped engine loaded, its own
// shared results state, and the results of a nine-point single run (2500 to
// 6500 RPM in steps of 500) as a finished run leaves them.
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/scripted_prompter.h"
#include "results/results_context.h"
#include "support/temp_folder.h"

namespace vm::testing {

class ShownResultsTest : public ::testing::Test {
 protected:
  ShownResultsTest();

  ResultsContext Context() {
    return {engine, shell, prefs,    config,    names, *results,
            grid,   view,  errorLog, fileHooks, hooks, programFolder};
  }

  // The nine points' RPM, torque, power and a few other rows, the run
  // status 50 and the Special Calculations lines, plus a cycle-data file;
  // the shell says a single run finished. Each fill, as a run, begins new
  // results: no saved test is shown any more.
  void FillNinePointRun();
  // A chain run of `conditions` conditions over `points` RPM points, with
  // one chained spec ("SPK=30" + 2 per condition); ResultRowCount 3k + 1.
  void FillChainRun(int conditions, int points);
  // Puts the results table on the grid as the display does.
  void ShowOnGrid();

  // 2:05 pm on Thursday 20 April 2006.
  static std::tm Thursday();

  TempFolder home;
  // The program folder the contexts carry: `home` unless a test moves it.
  std::filesystem::path programFolder = home.path();
  ScriptedPrompter prompter;
  ScopedPrompter scoped{prompter};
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
};

}  // namespace vm::testing
