#pragma once
// The small cross-section of the cylinder beside the tuning graphs: crank,
// rod, piston with rings, cylinder and head, the intake valve and port on
// the right, the exhaust on the left, an arrow in each port for the flow
// and a flame front growing under the head during the burn.
#include <optional>
#include <vector>

#include "sim/live/tuning_drawing.h"

namespace vm {

// The sketch's user coordinates: x -2 (left) .. 2, y -5 (top) .. 0.5, the
// crank centre at (0, 0), the head at y = -3.7, the walls at x = -0.7, 0.7.
inline constexpr UserScale kSketchScale{-2, -5, 4, 5.5};

struct EngineSketchInputs {
  double CrankAngle = 0;  // deg, 0 = firing TDC
  double IntakeLift = 0;  // in, the step's intake cam lift
  double ExhaustLift = 0;
  double IntakePortVelocity = 0;   // ft/s, positive into the cylinder
  double ExhaustPortVelocity = 0;  // ft/s, positive out of the cylinder
  double IntakeRockerRatio = 1;
  double ExhaustRockerRatio = 1;
  double IntakeLobeLiftInUse = 0;  // in
  double ExhaustLobeLiftInUse = 0;
  double BurnStartAngle = 0;  // deg
  double BurnDuration = 0;    // crank degrees
};

struct EngineSketch {
  std::optional<DrawArc> flame;  // drawn first, under everything else
  std::vector<DrawLine> lines;   // in drawing order
};

EngineSketch DrawEngineSketch(const EngineSketchInputs& in);

}  // namespace vm
