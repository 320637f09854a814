#pragma once
// The tuning window as the live display draws on it. The window keeps what
// is drawn on its graphs until the next layout; the engine sketch is
// replaced whole at every step.
#include <string>

#include "sim/live/engine_sketch.h"
#include "sim/live/tuning_layout.h"

namespace vm {

class TuningView {
 public:
  virtual ~TuningView() = default;
  // Clears both graphs and lays the window out afresh.
  virtual void LayOut(const TuningLayout& layout) = 0;
  // One trace segment, in the graph's user coordinates as last laid out.
  virtual void DrawTrace(TuneGraph graph, const DrawLine& segment) = 0;
  virtual void DrawSketch(const EngineSketch& sketch) = 0;
  virtual void SetStepCaptions(const std::string& rpm, const std::string& crankAngle) = 0;
  // The step timer: each tick takes 5 off TuneRunMode (StepTimerTick).
  virtual void StartStepTimer(int milliseconds) = 0;
  virtual void StopStepTimer() = 0;
};

}  // namespace vm
