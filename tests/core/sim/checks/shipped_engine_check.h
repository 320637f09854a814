#pragma once
// The input check run on the engines that ship with the program, in a
// program folder seeded from the shipped data, against a scripted prompter.
#include <gtest/gtest.h>

#include <string>

#include "filelib/file_library_hooks.h"
#include "platform/scripted_prompter.h"
#include "settings/preferences.h"
#include "sim/checks/input_check.h"
#include "support/temp_folder.h"

namespace vm::testing {

class ShippedInputCheckTest : public ::testing::Test {
 protected:
  ShippedInputCheckTest();

  // Opens a shipped total engine in the units it was saved in.
  void Load(const std::string& library, const std::string& name, int mode);
  // The check passes without a single message.
  void CheckPasses(const std::string& name);
  // Runs the check and gives the one message it showed (empty when none,
  // a failure when more).
  std::string CheckMessage();

  TempFolder home;
  ScriptedPrompter prompter;
  ScopedPrompter scoped{prompter};
  EngineData engine;
  ShellState shell;
  Preferences prefs;
  FileLibraryHooks hooks;
  AcceptedWarnings accepted;
  CalcErrorLog log;
};

}  // namespace vm::testing
