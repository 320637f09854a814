#pragma once
// The "Calc HP" use case, shared by the main window's command and the
// calculation conditions window: the input check, a fresh results table
// and view, the calculation with its run windows, and the results shown.
// The windows take part only through the steps they hand in; the engine
// model and the run host are made when the run starts.
#include <functional>
#include <memory>

#include "results/results_context.h"
#include "sim/checks/input_check.h"
#include "sim/run/driver/cycle_models.h"
#include "sim/run/driver/run_host.h"
#include "sim/run/driver/tuning_flags.h"

namespace vm {

// What the use case asks of the windows between its steps; an empty step
// is left out.
struct CalcHpWindows {
  // Shows a notice of the input check, modeless.
  NoticeOpener showNotice;
  // Once the check has passed: the window the run was started from closes
  // and the results window opens for the new run.
  std::function<void()> openResults;
  // After an abandoned run: the results window closes.
  std::function<void()> closeResults;
  // The host of the run's progress and tuning windows, made as the run
  // starts and dropped when it has ended; the one step that must be there.
  std::function<std::unique_ptr<RunHost>()> makeHost;
};

enum class CalcHpOutcome {
  Running,       // a calculation already runs: refused with a message, nothing changed
  InputRefused,  // the input check stopped it; only the specs it corrected changed
  Abandoned,     // the user abandoned the run: no results, the whole engine is current
  Shown,         // the run's results are shown
};

// Refuses while a calculation runs (its results stay as they are); else
// checks the input specs, erases the last results, runs the calculation on
// the engine of `context` with the models `makeModels` makes and publishes
// its results to the view. Where no RPM of a single run gave power (or the
// user stopped it at an error) and all lie above a usual RPM, the engine is
// tried there too, through the same models and apart from the results
// shown, for the notes; where a point failed, the engine as the user last
// opened or saved it (`context.asOpened`) and each change since undone
// are tried first, and where nothing changed each setting near an end of
// its range moved in (cure_trials.h). Each of those engines first
// meets the input check as the user's rerun of it would, with nothing
// shown: one it would stop or ask about is not tried. `accepted` holds the warnings
// the user let pass in earlier runs, and gains those let pass in this one;
// the run obeys the tuning window's settings in `tuning` and steps its
// ducts on `ducts`.
CalcHpOutcome RunCalcHp(const ResultsContext& context, AcceptedWarnings& accepted,
                        TuningFlags& tuning, DuctMeshes& ducts, const CycleModelsMaker& makeModels,
                        const CalcHpWindows& windows);

}  // namespace vm
