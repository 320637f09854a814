#pragma once
// One RPM point of an engine run apart from everything the program keeps:
// its own copy of the specs and preferences, its own shell flags, results,
// duct meshes and error log, no cycle-data file, no window and no word to
// the user (the run shown has already said what the models say). The trials
// after a run (a lower RPM, a setting moved in) are made of it.
#include <memory>

#include "engine/engine_data.h"
#include "settings/preferences.h"
#include "sim/run/driver/calc_data.h"
#include "sim/run/driver/cycle_models.h"

namespace vm {

struct OnePointApart {
  std::unique_ptr<CalcData> aside;  // the run's own tables, its one point in the results
  int messages = 0;                 // messages and questions the run would have shown
};

// Runs `engine` at the one RPM `rpm` through the models `makeModels` makes.
// It goes on past its errors, each asked as a question answered Yes and
// counted; nothing when there is no RPM or no models, or the run would not
// start.
std::unique_ptr<OnePointApart> RunOnePointApart(const EngineData& engine, const Preferences& prefs,
                                                int rpm, const CycleModelsMaker& makeModels);

}  // namespace vm
