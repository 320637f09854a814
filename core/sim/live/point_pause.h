#pragma once
// The pause after each RPM point that the tuning window offers in its
// pausing run mode: the run waits, pumping the windows' events, until the
// user resumes, closes the tuning window or asks the run to stop, so a run
// never waits on a window that is gone. The application's run host makes it
// as the driver reports a settled point.
#include "sim/run/driver/run_host.h"
#include "sim/run/driver/tuning_flags.h"

namespace vm {

// Pauses when the tuning window is shown and its run mode (TuneRunMode 3)
// asks for a pause after each point; otherwise returns at once.
void PauseBetweenPoints(TuningFlags& tuning, RunHost& host);

}  // namespace vm
