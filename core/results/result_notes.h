#pragma once
// Plain-language notes on the results shown: eleven checks of the results
// table against fixed limits (dyno losses, a small carburettor, knock,
// mixture quality, valve toss, convergence, brake power, figures no engine
// can give, piston speed, impeller speed, injectors), each adding its
// paragraphs and a phrase of the one-line summary, and turning the notes
// panel red for the serious ones.
#include "engine/engine_data.h"
#include "results/results_view.h"
#include "settings/preferences.h"
#include "sim/table/results_table.h"

namespace vm {

// `chainFlag` not 0: chain results, which get no notes. `fuelInjectedFlag`
// 1: the injector check applies.
ResultNotes BuildResultNotes(const RunResults& results, const EngineData& engine,
                             const Preferences& prefs, int chainFlag, int fuelInjectedFlag);

}  // namespace vm
