#pragma once
// The check before a calculation made on an engine the program tries on
// its own (a cure's trial after a run), as the user's own rerun of it would
// meet the check, but without a word to the user: the program can not
// answer the user's questions, so an engine the check would stop or ask
// about is one it must not run for them.
#include "engine/engine_data.h"
#include "sim/checks/accepted_warnings.h"

namespace vm {

// True where the check lets `engine` run without showing anything, the
// warnings `accepted` holds passing unasked as they would for the user;
// false where it would stop or ask. The defaults and corrections the check
// writes are written into `engine` either way; `accepted` is left as it is.
bool CheckLetsRunUnasked(EngineData& engine, const AcceptedWarnings& accepted, bool metricUnits);

}  // namespace vm
