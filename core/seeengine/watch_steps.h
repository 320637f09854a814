#pragma once
// Which crank step the See-Engine shows and how it moves: the step
// buttons with their wrap-around, continuous play (which skips step 0), the
// jump to a crank angle from a click on the strip graph or the "Crank
// Degrees" box, and the viewing speed with the pause between played frames.
#include <string>

namespace vm {

// The last step of the cycle; steps run 0..179.
inline constexpr int kWatchLastStep = 179;

struct WatchSteps {
  int CurrentStep = 1;      // the step shown
  int GraphCursorStep = 2;  // the step shown before the last change
  int ContinuousPlay = 0;   // 1 while the continuous run goes on
};

// The step buttons by their index.
inline constexpr int kWatchForward = 0;
inline constexpr int kWatchBack = 1;
inline constexpr int kWatchContinuous = 2;

// What the See-Engine window's step buttons and menu ask for: a step
// button's command carries the button's index.
enum class WatchCommand {
  Forward = kWatchForward,
  Back = kWatchBack,
  Continuous = kWatchContinuous,
  Close,
  Help,
  Options,
  Print,
};

// Activation: the display restarts at step 1.
void RestartWatchSteps(WatchSteps& steps);

// "Forward >", "< Back" or "Continuous" (any other index only wraps):
// one step on or back, past either end to the other; only "Continuous"
// leaves play on.
void PressWatchStep(WatchSteps& steps, int button);

// The next frame of continuous play: one step on, 179 followed by 1.
void AdvanceWatchPlay(WatchSteps& steps);

// The step at crank angle `angle` when step 1 lies at `firstStepAngle`
// (steps are 4 degrees apart), never step 0 nor past the last.
int StepAtCrankAngle(double angle, double firstStepAngle);

// A click on the strip graph at `angle` (or an accepted crank angle typed
// in its box): play stops and that step is shown.
void JumpToCrankAngle(WatchSteps& steps, double angle, double firstStepAngle);

// The viewing speed 0 (fastest) .. 6 (slowest).
inline constexpr int kFastestViewingSpeed = 0;
inline constexpr int kSlowestViewingSpeed = 6;

// "Faster" and "Slower": the speed one notch on; at its end it stays, and
// the message to show is returned (empty otherwise).
std::string FasterViewingSpeed(int& speed);
std::string SlowerViewingSpeed(int& speed);

// The pause between two played frames, milliseconds: 16 (about 60 frames a
// second) at speed 0, doubling at each slower speed to 1000 at speed 6; a
// speed outside 0..6 counts as its nearer end.
int PlayFrameInterval(int speed);

}  // namespace vm
