#pragma once
// The engine models behind the calculation driver: the set-up of a pass and
// of an RPM point from the specs, and the cycle, crank-step and sub-step
// bodies, all working on one EngineModel and the duct meshes.
#include "filelib/calc_error_log.h"
#include "sim/models/ducts/duct_state.h"
#include "sim/run/driver/cycle_models.h"
#include "sim/run/cycle/engine_model.h"

namespace vm {

class RealCycleModels : public CycleModels {
 public:
  RealCycleModels(DuctMeshes& ducts, CalcErrorLog& log) : ducts_(ducts), log_(log) {}

  void ResetSimState() override;
  bool SetUpPass(RunState& run) override;
  void SetUpRpmPoint(RunState& run) override;
  bool StartCycle(RunState& run) override;
  void BeginCrankStep(RunState& run) override;
  void SubStep(RunState& run) override;
  void CompleteCrankStep(RunState& run) override;
  void FillRecordInputs(const RunState& run, CycleStepInputs& in) override;
  void FinishCrankStep(RunState& run) override;
  void EndCycle(RunState& run) override;
  void EndRpmPoint(RunState& run) override;
  void FinishSingleRun(RunState& run) override;

  EngineModel& Model() { return model_; }
  const EngineModel& Model() const { return model_; }

 private:
  EngineModel model_;
  DuctMeshes& ducts_;
  CalcErrorLog& log_;
};

}  // namespace vm
