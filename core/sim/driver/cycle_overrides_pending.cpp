// Until the cycle steps of the real models are merged in, a cycle leaves
// the model as it is and finds no boundary, so a run ends before its first
// cycle instead of working on a model nobody steps.
#include "sim/driver/real_cycle_models.h"

namespace vm {

bool RealCycleModels::StartCycle(RunState&) { return false; }
void RealCycleModels::BeginCrankStep(RunState& run) { run.SubStepCount = 0; }
void RealCycleModels::SubStep(RunState&) {}
void RealCycleModels::CompleteCrankStep(RunState&) {}
void RealCycleModels::FillRecordInputs(const RunState&, CycleStepInputs&) {}
void RealCycleModels::FinishCrankStep(RunState&) {}
void RealCycleModels::EndCycle(RunState&) {}
void RealCycleModels::EndRpmPoint(RunState&) {}
void RealCycleModels::FinishSingleRun(RunState&) {}

}  // namespace vm
