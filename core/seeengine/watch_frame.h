#pragma once
// One frame of the See-Engine: the chamber at one crank step drawn as a
// drawing list (ports and valves opened to their cam lift, deck and head
// surfaces, cylinder, piston with rings, pin and skirt, connecting rod, the
// port-pressure gauges, the runner-flow arrows and the spark kernel), the
// value panels' texts and colours, and the strip graph with its cursor.
#include <string>

#include "seeengine/draw_list.h"
#include "seeengine/valve_clearance.h"
#include "seeengine/watch_data.h"

namespace vm {

// Which side's lines are emphasised (the other is dotted).
inline constexpr int kEmphasiseIntake = 0;
inline constexpr int kEmphasiseExhaust = 1;
inline constexpr int kEmphasiseBoth = 2;

struct WatchFrameOptions {
  int emphasis = kEmphasiseBoth;
  bool thickLines = false;
};

struct WatchFrameLabels {
  std::string cylPressure;   // "Cylinder Pressure"
  std::string cylTemp;       // "Cylinder Temp."
  std::string pistonToHead;  // "Piston to Head Clearance", display unit
  std::string intakePortPressure;
  std::string intakeVelocity;
  std::string exhaustPortPressure;
  std::string exhaustVelocity;
  std::string crankDegrees;    // the "Crank Degrees" box: " 364"
  WatchLabel intakeClearance;  // display unit
  WatchLabel exhaustClearance;
  ValveLiftLabels lift;  // toss, binding and lift rows of both columns
};

struct WatchFrame {
  DrawList drawing;
  WatchFrameLabels labels;
};

// Clearances below this are marked in the warning colour.
inline constexpr double kClearanceWarning = 0.1;  // in

// The frame of crank step `step` (0..179; a step outside 0..180 draws step
// 180, whose values are all 0).
WatchFrame DrawWatchFrame(const WatchData& data, int step, const WatchFrameOptions& options);

// The strip graph in its own scale: crank degrees 0..900 across, the
// graph's range from top to bottom.
DrawList DrawStripGraph(const WatchData& data);
// The cursor line of `step` over the strip graph, in the graph's scale.
DrawList DrawStripCursor(const WatchData& data, int step);

}  // namespace vm
