#pragma once
// The start of every calculation: the simulation state an earlier run left
// behind is cleared, so the same engine run twice gives the same numbers.
#include <filesystem>

#include "filelib/calc_error_log.h"
#include "sim/models/ducts/duct_state.h"
#include "sim/run/driver/cycle_models.h"

namespace vm {

// Empties both duct meshes (the set-up lays them out anew), forgets the
// error log of the last run so this run's first error opens a fresh one in
// the program folder `folder`, and lets the models clear the rest of their
// state.
void ResetSimState(DuctMeshes& ducts, CalcErrorLog& log, const std::filesystem::path& folder,
                   CycleModels& models);

}  // namespace vm
