#include "sim/run/driver/sim_reset.h"

#include <memory>

namespace vm {

void ResetSimState(DuctMeshes& ducts, CalcErrorLog& log, const std::filesystem::path& folder,
                   CycleModels& models) {
  // Built on the heap: the meshes are too big for a comfortable temporary.
  ducts = *std::make_unique<DuctMeshes>();
  log.Reset(folder);
  models.ResetSimState();
}

}  // namespace vm
