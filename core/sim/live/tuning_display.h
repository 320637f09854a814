#pragma once
// The live tuning display: at each recorded step of a single run it draws
// the intake, exhaust and cylinder pressures and the port velocities
// against crank angle, the engine sketch and the RPM and angle captions;
// then it waits out the chosen step delay and pauses where the run mode
// asks, handling the user's events meanwhile.
#include <array>
#include <string>

#include "sim/live/tuning_view.h"
#include "sim/run/record/cycle_recorder.h"
#include "sim/run/driver/run_host.h"
#include "sim/run/driver/tuning_flags.h"

namespace vm {

// The crank-angle caption of a drawn step: the angle within the
// 720-degree cycle, " deg" after it ("32 deg" for the step at 752).
std::string CrankAngleCaption(double crankAngle);

// Whether the run pauses after the drawn step with counter `stepCounter`:
// every step in single-step mode, the next-to-last step (178) of each cycle
// when pausing each cycle. The pause after each RPM point belongs to the
// result reduction.
bool PauseDue(int runMode, int stepCounter);

class TuningDisplay {
 public:
  // One drawing call, with the step as RecordCycleStep left it.
  // `tunePressuresFlag` 0 draws nothing; a negative flag lays the window
  // out first and is made positive. A pause happens only while the tuning
  // window is on screen and no stop is asked for, and ends when the user
  // resumes, closes the window or asks to stop.
  void DrawStep(const CycleStepInputs& in, const CycleRecorderState& recorder,
                int& tunePressuresFlag, TuningFlags& tuning, TuningView& view, RunHost& host);

 private:
  // The last point drawn of each trace: cylinder pressure, intake and
  // exhaust port pressure, intake and exhaust velocity.
  std::array<double, 5> TuneTracePrev{};
};

}  // namespace vm
