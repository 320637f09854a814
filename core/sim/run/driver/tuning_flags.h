#pragma once
// The settings of the tuning-pressures window that the run obeys: set by
// that window's menus and buttons, read by the run between its steps. They
// start at 0 with the program and are not saved; whether the tuning window
// is used at all (TunePressuresFlag) is kept with the configuration.
#include <cstdint>

namespace vm {

struct TuningFlags {
  // 0 run continuously, 1 pause each cycle, 2 single step, 3 pause each RPM.
  int16_t TuneRunMode = 0;
  // Set to 1 by the window's buttons to end a pause.
  int16_t TuneResumeFlag = 0;
  int16_t TuneStepDelay = 0;  // ms per drawn step: 0, 2, 50 or 250
  int16_t TuneShowMode = 0;   // 0 velocity and pressure, 1 velocity, 2 pressure
  int16_t TuneOverlapOnly = 0;
  int16_t TunePrintingOn = 0;
  int16_t TuneHighPressureScale = 0;
};

}  // namespace vm
