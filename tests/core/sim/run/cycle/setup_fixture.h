#pragma once
// The shipped current engine set up by the real engine models outside a
// calculation: the test changes specs or preferences, then sets up a pass
// and RPM points and reads the engine model the set-up left.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/scripted_prompter.h"
#include "sim/run/driver/calc_data.h"
#include "sim/run/cycle/real_cycle_models.h"
#include "support/temp_folder.h"

namespace vm::testing {

// Remembers the notices and the map button a set-up asked the windows for;
// questions go to the scripted prompter.
class SetupRunHost : public SilentRunHost {
 public:
  Prompter& RunPrompter() override { return prompter; }
  void OpenNotice(int code, const std::string& valueText) override {
    notices.push_back({code, valueText});
  }
  void ShowCompressorMapButton() override { ++mapButtonShown; }

  ScriptedPrompter prompter;
  std::vector<std::pair<int, std::string>> notices;
  int mapButtonShown = 0;
};

class SetupTest : public ::testing::Test, public CalcData {
 protected:
  SetupTest();

  void Set(int slot, const std::string& text) { engine.SpecStore[slot] = text; }
  // Turns the engine into millimetres, as a unit switch would, and the
  // preferences with it.
  void ConvertToMillimetres();
  // Runs the pass set-up as the driver does at the start of a run.
  bool SetUpPass();
  // The set-up of the next RPM point at `rpm`.
  void SetUpPoint(int rpm);

  const EngineModel& M() const { return models.Model(); }
  EngineModel& Mutable() { return models.Model(); }

  TempFolder home;
  ScriptedPrompter prompter;  // messages of the models themselves
  ScopedPrompter scoped{prompter};
  SetupRunHost host;
  std::unique_ptr<RunErrorTrap> trap;
  std::unique_ptr<RunState> run;
  RealCycleModels models{*ducts, log};
};

}  // namespace vm::testing
