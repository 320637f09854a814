// The set-up calls of the real engine models: the run reset, the pass and
// the RPM point.
#include <memory>

#include "sim/run/cycle/engine_setup.h"
#include "sim/run/cycle/real_cycle_models.h"

namespace vm {

void RealCycleModels::ResetSimState() {
  // Built on the heap: the model is too big for a comfortable temporary.
  model_ = *std::make_unique<EngineModel>();
}

bool RealCycleModels::SetUpPass(RunState& run) {
  if (!SetUpEngineModelI(model_, run, ducts_)) return false;
  return SetUpEngineModelII(model_, run, ducts_);
}

void RealCycleModels::SetUpRpmPoint(RunState& run) { SetUpRpmPointModel(model_, run); }

}  // namespace vm
