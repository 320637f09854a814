#pragma once
// The strip graph under the See-Engine chamber: two series of the watched
// cycle against crank angle, over a range that grows once when the data run
// above it.
#include "seeengine/watch_values.h"

namespace vm {

// What the graph shows (the options' data-to-graph choice).
inline constexpr int kGraphValveLift = 0;
inline constexpr int kGraphPortPressures = 1;
inline constexpr int kGraphPortPressuresDetailed = 2;
inline constexpr int kGraphRunnerVelocities = 3;
inline constexpr int kGraphRunnerVelocitiesDetailed = 4;

struct StripGraph {
  int choice = kGraphValveLift;
  double min = -0.1;  // value at the bottom edge
  double max = 0.9;   // value at the top edge
};

// The series a choice plots (an unknown choice plots valve lift).
const WatchSeries& StripExhaustSeries(const WatchCycle& cycle, int choice);
const WatchSeries& StripIntakeSeries(const WatchCycle& cycle, int choice);

// Left and right edges of the graph, in crank degrees.
inline constexpr double kGraphFirstAngle = 0;
inline constexpr double kGraphLastAngle = 900;

// The graph of `choice` (an unknown choice shows valve lift) over steps
// 1..179 of `cycle`: its fixed range, or for the choices that may rescale,
// the top raised to the largest value when that exceeds 1.05 times the
// fixed top.
StripGraph ScaleStripGraph(const WatchCycle& cycle, int choice);

}  // namespace vm
