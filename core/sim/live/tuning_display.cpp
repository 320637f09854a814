/*
 * Draws one recorded step as five short trace segments, a fresh engine sketch and the captions,
 * then holds the run for the step delay and a possible pause. The previous values kept in the
 * object join each segment to the last, so steps have to arrive in order. Both waits end through
 * flags that the window's handlers change while the run waits.
 */
#include "sim/live/tuning_display.h"

#include "platform/number_forms.h"
#include "sim/live/engine_sketch.h"
#include "sim/live/tuning_layout.h"

namespace vm {
namespace {

// Indexes both the current and the previous values, so the order has to match the list built in
// DrawStep.
enum Trace { CylPressure, IntakePressure, ExhaustPressure, IntakeVelocity, ExhaustVelocity };

// Marks the wait by adding 5 to the run mode: mode 1 becomes 6, and the tick that brings it back
// to 1 ends the wait. A mode chosen meanwhile also ends it, being below 5.
void WaitOutStepDelay(TuningFlags& tuning, TuningView& view, RunHost& host) {
  if (tuning.TuneStepDelay <= 0) return;
  tuning.TuneRunMode = static_cast<int16_t>(tuning.TuneRunMode + 5);
  view.StartStepTimer(tuning.TuneStepDelay);
  host.WaitWhile([&] { return tuning.TuneRunMode > 4 && host.IsVisible(RunWindow::Tuning); });
  view.StopStepTimer();
  // The window closed before the tick came.
  if (tuning.TuneRunMode > 4) tuning.TuneRunMode = static_cast<int16_t>(tuning.TuneRunMode - 5);
}

void Pause(TuningFlags& tuning, RunHost& host) {
  auto canWait = [&] { return host.IsVisible(RunWindow::Tuning) && host.StopRequest() == 0; };
  if (!canWait()) return;
  host.ShowPausePanel(true);
  // Cleared before waiting, or an old press would skip the pause.
  tuning.TuneResumeFlag = 0;
  host.WaitWhile([&] { return tuning.TuneResumeFlag != 1 && canWait(); });
  host.ShowPausePanel(false);
  host.PumpEvents();
}

}  // namespace

std::string CrankAngleCaption(double crankAngle) {
  // The cycle runs on past 720 to the next exhaust opening: those steps
  // are the first degrees of the next cycle.
  const double angle = crankAngle > 720 ? crankAngle - 720 : crankAngle;
  return PlainText(angle, 7) + " deg";
}

bool PauseDue(int runMode, int stepCounter) {
  return runMode == 2 || (runMode == 1 && stepCounter == 178);
}

void TuningDisplay::DrawStep(const CycleStepInputs& in, const CycleRecorderState& recorder,
                             int& tunePressuresFlag, TuningFlags& tuning, TuningView& view,
                             RunHost& host) {
  if (tunePressuresFlag == 0) return;
  const auto& v = recorder.StepValuesCurrent;
  const std::array<double, 5> now{v[2], v[18], v[19], v[4], v[5]};
  // Each segment reaches back 4 degrees, the spacing the traces assume between steps.
  double d = 4;
  if (tunePressuresFlag < 0) {
    view.LayOut(
        LayOutTuningWindow(tuning, {in.ExhaustOpenAngle, in.ExhaustCloseAngle, in.IntakeOpenAngle,
                                    in.IntakeCloseAngle, in.BaroPressurePsi}));
    tunePressuresFlag = -tunePressuresFlag;
    TuneTracePrev = now;
    // The first step has no earlier point, so its segments shrink to a dot.
    d = 0;
  }

  const double a = in.CrankAngle;
  auto segment = [&](TuneGraph graph, Trace trace, TuneColor color, auto toY) {
    view.DrawTrace(graph, {{a - d, toY(TuneTracePrev[trace])}, {a, toY(now[trace])}, color, 2});
    TuneTracePrev[trace] = now[trace];
  };
  auto pressureY = [&](double p) { return PressureY(p, tuning); };
  auto velocityY = [](double vel) { return VelocityY(vel); };
  segment(TuneGraph::Velocity, IntakeVelocity, TuneColor::Teal, velocityY);
  segment(TuneGraph::Pressure, IntakePressure, TuneColor::Teal, pressureY);
  segment(TuneGraph::Velocity, ExhaustVelocity, TuneColor::Maroon, velocityY);
  segment(TuneGraph::Pressure, ExhaustPressure, TuneColor::Maroon, pressureY);
  // Drawn last, so the cylinder trace lies over the port pressures.
  segment(TuneGraph::Pressure, CylPressure, TuneColor::LightGrey, pressureY);

  EngineSketchInputs sketch;
  sketch.CrankAngle = a;
  sketch.IntakeLift = v[6];
  sketch.ExhaustLift = v[12];
  sketch.IntakePortVelocity = v[4];
  sketch.ExhaustPortVelocity = v[5];
  sketch.IntakeRockerRatio = in.IntakeRockerRatio;
  sketch.ExhaustRockerRatio = in.ExhaustRockerRatio;
  sketch.IntakeLobeLiftInUse = in.IntakeLobeLiftInUse;
  sketch.ExhaustLobeLiftInUse = in.ExhaustLobeLiftInUse;
  sketch.BurnStartAngle = in.BurnStartAngle;
  sketch.BurnDuration = in.BurnDuration;
  view.DrawSketch(DrawEngineSketch(sketch));

  view.SetStepCaptions(PlainText(in.PointRpm) + " RPM", CrankAngleCaption(in.CrankAngle));

  // The delay has to come first: it takes the 5 off again, and PauseDue would not recognise a mode
  // of 7 as 2.
  WaitOutStepDelay(tuning, view, host);
  if (PauseDue(tuning.TuneRunMode, recorder.CycleStepCounter)) Pause(tuning, host);
}

}  // namespace vm
