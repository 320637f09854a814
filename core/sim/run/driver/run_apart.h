#pragma once
// An engine run over its own RPM range apart from everything the program
// keeps: its own copy of the specs and preferences, its own shell flags,
// results, duct meshes and error log, no cycle-data file, no window and no
// word to the user (the run shown has already said what the models say).
// The cure trials after a run are made of it (cure_trials.h).
#include <filesystem>
#include <memory>

#include "engine/engine_data.h"
#include "settings/preferences.h"
#include "sim/run/driver/calc_data.h"
#include "sim/run/driver/cycle_models.h"
#include "sim/run/driver/run_host.h"

namespace vm {

struct RunApart {
  std::unique_ptr<CalcData> aside;  // the run's own tables, its points in the results
  int questions = 0;                // errors the run asked about: the first ends it
};

// Runs `engine` over the range its Calculate Performance settings give,
// through the models `makeModels` makes; the first question (an error)
// is answered No, ending the run with the points before it, and counted. `outer` is the host of the
// run shown: its events are pumped as the run goes, and its share of RPMs done is told to it
// (CureTrialProgress); a stop asked there abandons this run. Nothing when there are no models, the
// run would not start or it was stopped. The run reads the program folder `folder`.
std::unique_ptr<RunApart> RunEngineApart(const EngineData& engine, const Preferences& prefs,
                                         const std::filesystem::path& folder,
                                         const CycleModelsMaker& makeModels, RunHost& outer);

}  // namespace vm
