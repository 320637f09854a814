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

// What the notes read beside the table: the specs of the engine that made
// it and the preferences they stood with.
struct NotesSources {
  // Nothing when those specs could not be read (a test whose .SPC is
  // missing or damaged): the notes then tell only what the table shows,
  // and no check that needs a spec (dyno losses, the manifold, the spark
  // that knocks, the safe impeller RPM, the RPM of the point stopped at)
  // is told. Whether the engine is supercharged is then read from the
  // table's boost row.
  const EngineData* engine = nullptr;
  NotesPreferences prefs;
};

// The preferences of `prefs` the notes read.
NotesPreferences NotesPreferencesOf(const Preferences& prefs);

// What the notes of `results` read: the specs they keep and the preferences
// they keep, or `prefs` where they keep none (a test saved before they
// were kept).
NotesSources NotesSourcesOf(const RunResults& results, const Preferences& prefs);

// `chainFlag` not 0: chain results, which get no notes. `fuelInjectedFlag`
// 1: the injector check applies.
ResultNotes BuildResultNotes(const RunResults& results, const NotesSources& sources,
                             int chainFlag, int fuelInjectedFlag);
// The notes of results just made by `engine` with `prefs`.
ResultNotes BuildResultNotes(const RunResults& results, const EngineData& engine,
                             const Preferences& prefs, int chainFlag, int fuelInjectedFlag);

}  // namespace vm
