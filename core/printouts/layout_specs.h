#pragma once
// What the layout drawing reads of one side of the engine: the valve and port
// counts, the valve, port and runner (first header section) dimensions, the
// runner's taper, the further header sections and the collector, all in the
// units the specs are held in; and the side's scale factor.
#include "engine/engine_data.h"

namespace vm {

// Degrees to radians as the drawing has always converted them.
inline constexpr double kLayoutRadiansPerDegree = 0.01745;

// tan() of an angle in degrees, converted by that factor.
double LayoutTan(double degrees);

enum class RunnerShape { kStraight, kTapered, kEntryTransition };

struct LayoutSideSpecs {
  bool exhaust = false;
  int valves = 0;  // per cylinder; 0 with a code outside the choices
  int ports = 0;
  double bore = 0;
  double valveDiameter = 0;
  double portDiameter = 0;
  double portLength = 0;
  double runnerDiameter = 0;  // at the port end
  double runnerLength = 0;
  double taper = 0;                                  // full angle of the runner, degrees
  RunnerShape runnerShape = RunnerShape::kStraight;  // the intake's design
  double transitionLength = 0;                       // of an entry transition
  int furtherSections = 0;                           // header sections after the first: 0, 1 or 2
  double section2Diameter = 0;                       // also a tapered first section's exit
  double section2Length = 0;
  double section3Diameter = 0;
  double section3Length = 0;
  bool collector = false;
  double collectorLength = 0;
  double collectorDiameter = 0;   // at its inlet
  double collectorHalfAngle = 0;  // degrees
};

LayoutSideSpecs ReadLayoutSide(const EngineData& engine, bool exhaust);

// s: 1, or more where the side's total length (bore to collector end) passes
// 18 units or its ports' width passes 6.
double LayoutScaleFactor(const LayoutSideSpecs& side);

}  // namespace vm
