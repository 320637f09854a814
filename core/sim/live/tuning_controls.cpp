/*
 * Edits the flags that the windows and the waiting run share. A resume flag of 1 ends a pause,
 * while a run mode of 5 or more is the chosen mode plus 5 during a step delay.
 */
#include "sim/live/tuning_controls.h"

namespace vm {

void PressContinuous(TuningFlags& flags) {
  flags.TuneRunMode = 0;
  flags.TuneResumeFlag = 1;
}

void PressNextStep(TuningFlags& flags) { flags.TuneResumeFlag = 1; }

void TuningWindowClosed(TuningFlags& flags) { flags.TuneResumeFlag = 1; }

void StepTimerTick(TuningFlags& flags) {
  if (flags.TuneRunMode >= 5) flags.TuneRunMode = static_cast<int16_t>(flags.TuneRunMode - 5);
}

int ChosenRunMode(const TuningFlags& flags) {
  return flags.TuneRunMode >= 5 ? flags.TuneRunMode - 5 : flags.TuneRunMode;
}

TuningFlags MenuChecks(const TuningFlags& flags) {
  TuningFlags checks;
  // Strips the 5 first, so a menu opened during a delay in mode 3 checks 3 and not the fallback 2.
  int mode = ChosenRunMode(flags);
  checks.TuneRunMode = static_cast<int16_t>(mode == 0 || mode == 1 || mode == 3 ? mode : 2);
  int speed = flags.TuneStepDelay;
  checks.TuneStepDelay =
      static_cast<int16_t>(speed == 0 || speed == 2 || speed == 50 ? speed : 250);
  int show = flags.TuneShowMode;
  checks.TuneShowMode = static_cast<int16_t>(show == 0 || show == 1 ? show : 2);
  checks.TuneOverlapOnly = flags.TuneOverlapOnly != 0 ? 1 : 0;
  // Printing needs exactly 1, unlike its neighbours, which take any non-zero value.
  checks.TunePrintingOn = flags.TunePrintingOn == 1 ? 1 : 0;
  checks.TuneHighPressureScale = flags.TuneHighPressureScale != 0 ? 1 : 0;
  return checks;
}

}  // namespace vm
