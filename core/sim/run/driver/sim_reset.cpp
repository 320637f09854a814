#include "sim/run/driver/sim_reset.h"

#include <memory>

namespace vm {

void ResetSimState(DuctMeshes& ducts, CalcErrorLog& log, CycleModels& models) {
  // Built on the heap: the meshes are too big for a comfortable temporary.
  ducts = *std::make_unique<DuctMeshes>();
  log.Reset();
  models.ResetSimState();
}

}  // namespace vm
