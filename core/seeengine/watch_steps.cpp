/*
 * Moves the shown step through the cycle and keeps the step shown before it for the graph cursor.
 * The buttons wrap through 0 to 179, while play and crank-angle jumps stay within 1 to 179. The
 * viewing speed is held by the caller and passed in.
 */
#include "seeengine/watch_steps.h"

#include <algorithm>
#include <array>

#include "platform/number_forms.h"

namespace vm {

namespace {

void Wrap(WatchSteps& s) {
  if (s.CurrentStep < 0) s.CurrentStep = kWatchLastStep;
  if (s.CurrentStep > kWatchLastStep) s.CurrentStep = 0;
}

}  // namespace

void RestartWatchSteps(WatchSteps& steps) {
  steps.CurrentStep = 1;
  steps.GraphCursorStep = 2;
}

void PressWatchStep(WatchSteps& steps, int button) {
  if (button == kWatchForward || button == kWatchBack || button == kWatchContinuous) {
    // Saved before the move: Forward at 179 leaves the cursor at 179 and wraps the step to 0.
    steps.GraphCursorStep = steps.CurrentStep;
    steps.CurrentStep += button == kWatchBack ? -1 : 1;
    steps.ContinuousPlay = button == kWatchContinuous ? 1 : 0;
  }
  Wrap(steps);
}

void AdvanceWatchPlay(WatchSteps& steps) {
  steps.GraphCursorStep = steps.CurrentStep;
  ++steps.CurrentStep;
  if (steps.CurrentStep > kWatchLastStep || steps.CurrentStep < 1) steps.CurrentStep = 1;
}

int StepAtCrankAngle(double angle, double firstStepAngle) {
  // Angle 21 with step 1 at 0 gives 6.25, so step 6; clamping before the cast keeps a far-off
  // angle from overflowing int.
  const double step = RoundHalfEven((angle - firstStepAngle) / 4 + 1);
  return static_cast<int>(std::clamp(step, 1.0, static_cast<double>(kWatchLastStep)));
}

void JumpToCrankAngle(WatchSteps& steps, double angle, double firstStepAngle) {
  steps.GraphCursorStep = steps.CurrentStep;
  steps.ContinuousPlay = 0;
  steps.CurrentStep = StepAtCrankAngle(angle, firstStepAngle);
}

std::string FasterViewingSpeed(int& speed) {
  // At speed 0 this gives -1, which is put back to 0 with the message.
  if (--speed >= kFastestViewingSpeed) return {};
  speed = kFastestViewingSpeed;
  return "Viewing Speed already as fast as it can go.";
}

std::string SlowerViewingSpeed(int& speed) {
  if (++speed <= kSlowestViewingSpeed) return {};
  speed = kSlowestViewingSpeed;
  return "Viewing Speed already as slow as it can go.";
}

int PlayFrameInterval(int speed) {
  static constexpr std::array<int, 7> kIntervals = {16, 33, 66, 125, 250, 500, 1000};
  return kIntervals[static_cast<size_t>(
      std::clamp(speed, kFastestViewingSpeed, kSlowestViewingSpeed))];
}

}  // namespace vm
