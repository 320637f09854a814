#pragma once
// An engine that passes the whole input check, help files whose captions
// name their menu and item, and the check run against a scripted prompter.
#include <gtest/gtest.h>

#include <string>

#include "platform/scripted_prompter.h"
#include "sim/checks/input_check.h"
#include "support/temp_folder.h"

namespace vm::testing {

// A 350 cubic inch (349.85) V8 on gasoline: a carburettor, no supercharger,
// no valve-train dynamics, no chain; every other scanned setting "1".
EngineData PassingEngine();

// "Caption <menu>.<item>", with " mm" from the millimetre files.
std::string FixtureCaption(int menu, int item, bool metric = false);

class InputCheckTest : public ::testing::Test {
 protected:
  InputCheckTest();

  // Runs the check; NewResultsFlag starts at 1 so a test sees whether the
  // check cleared it.
  void Check();
  // The one message shown, or a failure when there was not exactly one.
  const Message& OnlyMessage() const;
  std::string StopText(const std::string& text) const {
    return text + "\r\rCalculations can not continue.";
  }
  std::string WarningText(const std::string& text) const {
    return text + "\r\rContinue with calculations anyway?";
  }
  // A stop with `text`: one OK box titled "Checking Input Specs" and the
  // calculation refused.
  void ExpectStop(const std::string& text);
  // One warning with `text`, answered `answer`.
  void ExpectWarning(const std::string& text, Answer answer);
  // No box at all and the calculation goes on.
  void ExpectPass();

  void Set(int slot, const std::string& text) { engine.SpecStore[slot] = text; }

  TempFolder home;
  ScriptedPrompter prompter;
  ScopedPrompter scoped{prompter};
  EngineData engine = PassingEngine();
  ShellState shell;
  AcceptedWarnings accepted;
  CalcErrorLog log;
  bool metric = false;
};

}  // namespace vm::testing
