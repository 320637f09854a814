#pragma once
// The check a cure's trial meets in the tools that run an engine without
// Calc HP: as Calc HP hands it in, with the warnings a user answering Yes
// to each let pass in the check before the run.
#include <filesystem>

#include "engine/engine_data.h"
#include "sim/run/driver/cure_trials.h"

namespace vm::bench {

// The check of the user's rerun of a trial of `engine` (as it stood when
// the run was checked) in the program folder `folder`, its specs in
// millimetres when `metricUnits`.
RunCheck UserRerunCheck(const EngineData& engine, bool metricUnits,
                        const std::filesystem::path& folder);

}  // namespace vm::bench
