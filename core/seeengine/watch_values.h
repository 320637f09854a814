#pragma once
// What the See-Engine animation knows of one RPM's cycle: the recorded
// values of its 180 crank steps and the chamber geometry worked out from the
// window's boxes. Lengths in inches, angles of the valves in radians.
#include <array>

namespace vm {

// Steps 0..179 are filled; element 180 stays 0, as the step arrays have
// always had one spare element.
inline constexpr int kWatchSteps = 180;
using WatchSeries = std::array<float, kWatchSteps + 1>;

struct WatchCycle {
  WatchSeries CrankAngle{};           // degrees
  WatchSeries CylPressure{};          // psi
  WatchSeries CylTemp{};              // deg F
  WatchSeries IntakeVelocity{};       // ft/sec
  WatchSeries ExhaustVelocity{};      // ft/sec
  WatchSeries IntakeLift{};           // cam profile, in
  WatchSeries IntakeActualLift{};     // with valve-train dynamics, in
  WatchSeries ExhaustLift{};          // cam profile, in
  WatchSeries ExhaustActualLift{};    // with valve-train dynamics, in
  WatchSeries IntakePortPressure{};   // psi
  WatchSeries ExhaustPortPressure{};  // psi
  WatchSeries PistonDepth{};          // below top dead centre, in
};

struct WatchGeometry {
  double Unit = 1;                // 1, or 25.4 when lengths are shown in millimetres
  double Gasket = 0;              // head gasket thickness, in
  double DeckClearance = 0;       // deck height clearance, in
  double IntakeValveToHead = 0;   // valve face to head surface, in
  double ExhaustValveToHead = 0;  // in
  double Bore = 0;                // in
  double IntakeAngle = 0;         // minus the intake total angle as shown, radians
  double IntakeAngleCos = 1;
  double IntakeAngleSin = 0;
  double ExhaustAngle = 0;  // minus the exhaust total angle as shown, radians
  double ExhaustAngleCos = 1;
  double ExhaustAngleSin = 0;
  int MirroredLayout = 0;  // 1: the exhaust side mirrors the intake side
};

// Degrees to radians as the animation has always turned them.
inline constexpr double kWatchDegree = 3.14159 / 180;

}  // namespace vm
