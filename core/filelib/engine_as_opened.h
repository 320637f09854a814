#pragma once
// The engine as the user last opened or saved it, which a run that fails
// tries first (cure_trials.h): kept by the program's state and brought up
// to date by the open and save commands alone.
#include "engine/engine_data.h"

namespace vm {

// After `engine` was opened or saved as `component`: a total engine
// replaces `asOpened` whole; a component puts its own section's specs, and
// any spec the open changed (`before` the engine before it; nothing for a
// save), into it. Nothing where `asOpened` is not kept.
void KeepAsOpened(EngineData* asOpened, const EngineData& engine, int component,
                  const EngineData* before = nullptr);

}  // namespace vm
