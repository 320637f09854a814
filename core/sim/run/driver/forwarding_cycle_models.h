#pragma once
// Models that pass every call on to other models: the base of a watcher
// that counts, checks or interrupts a real calculation by overriding the
// calls it cares about and passing them on itself.
#include "sim/run/driver/cycle_models.h"

namespace vm {

class ForwardingCycleModels : public CycleModels {
 public:
  explicit ForwardingCycleModels(CycleModels& inner) : inner_(inner) {}

  void ResetSimState() override { inner_.ResetSimState(); }
  bool SetUpPass(RunState& run) override { return inner_.SetUpPass(run); }
  void SetUpRpmPoint(RunState& run) override { inner_.SetUpRpmPoint(run); }
  bool StartCycle(RunState& run) override { return inner_.StartCycle(run); }
  void BeginCrankStep(RunState& run) override { inner_.BeginCrankStep(run); }
  void SubStep(RunState& run) override { inner_.SubStep(run); }
  void CompleteCrankStep(RunState& run) override { inner_.CompleteCrankStep(run); }
  void FillRecordInputs(const RunState& run, CycleStepInputs& in) override {
    inner_.FillRecordInputs(run, in);
  }
  void FinishCrankStep(RunState& run) override { inner_.FinishCrankStep(run); }
  void EndCycle(RunState& run) override { inner_.EndCycle(run); }
  void EndRpmPoint(RunState& run) override { inner_.EndRpmPoint(run); }
  void FinishSingleRun(RunState& run) override { inner_.FinishSingleRun(run); }

 private:
  CycleModels& inner_;
};

}  // namespace vm
