#pragma once
// What the main window's "Past Tests" puts on the results window.
#include "results/results_context.h"

namespace vm {

// The results tables as a run or a loaded test of this program run left
// them; when they hold none yet (the program was just started), the newest
// run of the history log, which an earlier program run kept. False, after
// telling the user, when there are no results to show at all.
bool PreparePastTests(const ResultsContext& context);

}  // namespace vm
