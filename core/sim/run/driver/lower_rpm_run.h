#pragma once
// The engine tried at one RPM below a run's range, after a run where no RPM
// gave brake power an engine can give: whether it makes power there tells a
// range above what the engine can run from an engine that makes none at
// all. The Calc HP use case runs it and hands its answer to the notes with
// the results.
#include "engine/engine_data.h"
#include "settings/preferences.h"
#include "sim/run/driver/cycle_models.h"
#include "sim/table/lower_rpm_trial.h"
#include "sim/table/results_table.h"

namespace vm {

// Runs `engine` at the one RPM `rpm` through the models `makeModels` makes,
// apart from everything the program keeps: its own copy of the specs and
// preferences, its own shell flags, results, duct meshes and error log, no
// cycle-data file, no window and no word to the user (the run shown has
// already said what the models say). It goes on past its errors and judges
// its point by its figures, as the notes judge the points shown.
LowerRpmTrial RunAtLowerRpm(const EngineData& engine, const Preferences& prefs, int rpm,
                            const CycleModelsMaker& makeModels);

// After a single run on `engine`: where no RPM it reached gave power an
// engine can give (or the user stopped it at an error) and every one lies
// above a usual RPM, the engine is tried there and `results` keeps what it
// found for the notes. A run that gave power costs nothing.
void TryLowerRpm(RunResults& results, const EngineData& engine, const Preferences& prefs,
                 const CycleModelsMaker& makeModels);

}  // namespace vm
