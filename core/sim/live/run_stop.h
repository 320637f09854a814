#pragma once
// Stopping a run from its windows: the question the progress and tuning
// windows ask, the StopRequest its answer gives, and which press of the
// progress window's buttons asks it.
#include "platform/prompter.h"
#include "sim/run/driver/tuning_flags.h"

namespace vm {

// "Stop Calculations ?": a single run offers Yes (stop, keep the RPM points
// done), No and Cancel (abandon); a chain run can only be abandoned, so it
// offers Yes and No with No the default.
Message StopQuestion(int chainFlag);

// The StopRequest after `answer`: Yes 1 in a single run and 2 in a chain
// run, Cancel 2, No leaves `current`.
int StopRequestFor(Answer answer, int chainFlag, int current);

// Asks the question and sets `stopRequest`. After Yes or Cancel any pause
// of the tuning window ends, so the run sees the request at once.
void AskToStop(Prompter& prompter, int chainFlag, int& stopRequest, TuningFlags& tuning);

enum class ProgressPress { Nothing, OpenMap, AskToStop };

// What a press of the progress window's buttons does: `button` 0 "Cancel
// Calculations" (and the window losing activation to another window of the
// program), 1 "Show S/C Map". While the tuning window is a single run's live
// display the progress window does nothing; the first press after the map
// was opened from here only ends the map's just-opened state.
ProgressPress ProgressButtonPress(int button, int tunePressuresFlag, int chainFlag,
                                  int& compressorMapViewMode);

}  // namespace vm
