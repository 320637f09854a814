#pragma once
// What the main window's "Past Tests" puts on the results window.
#include <functional>

#include "results/results_context.h"

namespace vm {

// Shows the results tables as a run or a loaded test of this program run
// left them; when they hold none yet (the program was just started), the
// newest run of the history log, which an earlier program run kept, loaded
// first. `openWindow` opens the results window once there is something to
// show in it. False, after telling the user, when there are no results to
// show at all or the newest run can not be read.
bool ShowPastTests(const ResultsContext& context, const std::function<void()>& openWindow);

}  // namespace vm
