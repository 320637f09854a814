#pragma once
// After a saved test was opened into the results window: the offer to make
// the engine that produced it the current engine, with the chance to save
// the current engine first.
#include "results/results_context.h"

namespace vm {

// Asks, and on Yes loads the shown test's .SPC as the total engine. The
// file is found from the test's place as it was loaded (view.ShownTest),
// never from the window's title. When the user first saves the current
// engine, the save-name dialog opens the test's specs once that save is
// done.
void RetrieveSpecsForShownTest(const ResultsContext& context);

}  // namespace vm
