#pragma once
// The settings near an end of their range tried as the cause of a point
// that failed: the point's RPM run apart as the engine stands, then once
// with each such setting moved in from its end (at most three, nearest
// first). A setting is a cause only where its move mended the point: it
// then gave power, figures an engine can give, or no error, and took
// nothing the point had. The Calc HP use case runs it after a run with a
// point that failed and hands its answer to the notes with the results.
#include "engine/engine_data.h"
#include "settings/preferences.h"
#include "sim/run/driver/cycle_models.h"
#include "sim/table/cause_trial.h"

namespace vm {

// Nothing is run where no setting stands near an end; `rpm` 0 tries nothing.
CauseTrial TryCausesAt(const EngineData& engine, const Preferences& prefs, int rpm,
                       const CycleModelsMaker& makeModels);

}  // namespace vm
