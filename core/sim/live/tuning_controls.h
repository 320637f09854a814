#pragma once
// What the tuning window's buttons, menu and timer do to the tuning flags.
#include "sim/run/driver/tuning_flags.h"

namespace vm {

// "Continuous" in the pause panel: run on without pausing.
void PressContinuous(TuningFlags& flags);
// "Next Step": end this pause, keep the run mode.
void PressNextStep(TuningFlags& flags);
// The window closed: any pause it held ends, since nobody could end it.
void TuningWindowClosed(TuningFlags& flags);

// A tick of the step timer ends a drawn step's wait by taking the 5 off the
// run mode. The timer runs only during such a wait, but a tick that comes
// late finds the mode the user chose (0..3) and leaves it alone.
void StepTimerTick(TuningFlags& flags);

// The run mode the user chose, without the 5 of a wait under way.
int ChosenRunMode(const TuningFlags& flags);

// The values the Options menu shows checked, one per group: run mode 0, 1,
// 2 or 3; speed 0, 2, 50 or 250; show mode 0, 1 or 2; and 0 or 1 for the
// span, printing and pressure scale. A value the menu has no entry for
// shows as the group's last entry.
TuningFlags MenuChecks(const TuningFlags& flags);

}  // namespace vm
