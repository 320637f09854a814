#pragma once
// Whole calculations of the shipped engines in a temporary program folder
// seeded from the shipped data, and a watch on the models that checks the
// cylinder and charge after every step of the run.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/scripted_prompter.h"
#include "sim/run/driver/forwarding_cycle_models.h"
#include "sim/run/driver/headless_calculation.h"
#include "support/temp_folder.h"

namespace vm::testing {

class WholeRunTest : public ::testing::Test {
 protected:
  WholeRunTest();

  // Loads a shipped engine ("CURENGPR.QRV" or a file of the example
  // library) into a fresh calculation and sets its RPM range.
  HeadlessCalculation& Load(const std::string& file, const char* startRpm, const char* points,
                            const char* step);

  // A result cell of point `column` read as a number.
  double Cell(int column, int row) const;

  TempFolder home;
  ScriptedPrompter prompter;
  ScopedPrompter scoped{prompter};
  std::unique_ptr<HeadlessCalculation> calc;
};

// Runs the real models and checks, after every call, what must hold of the
// cylinder and the charge at every step of a run.
class InvariantWatch : public ForwardingCycleModels {
 public:
  explicit InvariantWatch(RealCycleModels& real) : ForwardingCycleModels(real), real_(real) {}

  bool StartCycle(RunState& run) override;
  void SubStep(RunState& run) override;
  void CompleteCrankStep(RunState& run) override;
  void FinishCrankStep(RunState& run) override;

  long checks = 0;
  long breaches = 0;
  std::string firstBreach;

 private:
  void Check(const RunState& run, const char* where);
  RealCycleModels& real_;
};

}  // namespace vm::testing
