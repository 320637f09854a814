#pragma once
// The engine tried at one RPM below a run's range, after a run where no RPM
// shown gave brake power: whether it makes power there tells a range above
// what the engine can run from an engine that makes none at all. The Calc
// HP use case runs it and hands its answer to the notes with the results.
#include "engine/engine_data.h"
#include "settings/preferences.h"
#include "sim/run/driver/cycle_models.h"
#include "sim/table/lower_rpm_trial.h"

namespace vm {

// Runs `engine` at the one RPM `rpm` through the models `makeModels` makes,
// apart from everything the program keeps: its own copy of the specs and
// preferences, its own shell flags, results, duct meshes and error log, no
// cycle-data file, no window and no word to the user (the run shown has
// already said what the models say). It goes on past its errors; a point
// whose figures no engine gives, or none at all, is nothing found.
LowerRpmTrial RunAtLowerRpm(const EngineData& engine, const Preferences& prefs, int rpm,
                            const CycleModelsMaker& makeModels);

}  // namespace vm
