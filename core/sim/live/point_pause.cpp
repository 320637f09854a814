/*
 * Holds the run between RPM points until a wait condition fails.
 */
#include "sim/live/point_pause.h"

namespace vm {

void PauseBetweenPoints(TuningFlags& tuning, RunHost& host) {
  if (!host.IsVisible(RunWindow::Tuning) || tuning.TuneRunMode != 3) return;
  host.ShowPausePanel(true);
  // A 1 left by an earlier press would end this wait at once.
  tuning.TuneResumeFlag = 0;
  host.WaitWhile([&] {
    return tuning.TuneResumeFlag != 1 && host.IsVisible(RunWindow::Tuning) &&
           host.StopRequest() == 0;
  });
  host.ShowPausePanel(false);
  host.PumpEvents();
}

}  // namespace vm
