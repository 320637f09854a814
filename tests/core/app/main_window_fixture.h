#pragma once
// A program folder seeded with the shipped data and a main-window context
// of its own, for the start-up and exit tests.
#include <gtest/gtest.h>

#include <string>

#include "app/main_startup.h"
#include "platform/scripted_prompter.h"
#include "support/temp_folder.h"

namespace vm::testing {

// The state one run of the program holds, and the main window's context
// over it.
struct ProgramState {
  MainContext Context() {
    return {engine, shell, prefs, config, names, fileHooks, hooks, run, programFolder};
  }

  std::filesystem::path programFolder;
  EngineData engine;
  ShellState shell;
  Preferences prefs;
  ConfigData config;
  NameTables names;
  FileLibraryHooks fileHooks;
  ShellHooks hooks;
  StartupRun run;
};

class MainWindowTest : public ::testing::Test, protected ProgramState {
 protected:
  MainWindowTest();

  // The texts of every message shown so far, joined.
  std::string Shown() const;

  TempFolder folder;
  ScriptedPrompter prompter;
  ScopedPrompter scoped{prompter};
};

}  // namespace vm::testing
