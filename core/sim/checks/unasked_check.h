#pragma once
// The check before a calculation made on an engine the program tries on
// its own (a cure's trial after a run), as the user's own rerun of it would
// meet the check, but without a word to the user. A warning the user let
// pass in this run of the program is answered again as the user answered
// it, whatever its values now, and where its values changed the rerun
// would ask it again, which is told; any other question the program can
// not answer for the user, so an engine the check would stop or ask about
// otherwise is one it must not run for them.
#include <filesystem>

#include "engine/engine_data.h"
#include "sim/checks/accepted_warnings.h"
#include "sim/table/cure_trial.h"

namespace vm {

// Whether the check lets `engine` run, every warning whose place
// `accepted` holds passing unasked at the values it was let pass with and
// answered Yes at others (those told in `warnedAgain`); it does not where
// the check would stop, or would ask a warning never let pass or any other
// question or file. The defaults and corrections the check writes are
// written into `engine` either way; `accepted` is left as it is. The check
// reads the program folder `folder`.
TrialCheck CheckTrialEngine(EngineData& engine, const AcceptedWarnings& accepted, bool metricUnits,
                            const std::filesystem::path& folder);

}  // namespace vm
