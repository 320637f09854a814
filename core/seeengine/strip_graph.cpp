/*
 * Picks the two series a choice plots and the value range to plot them in. ScaleStripGraph sets
 * the range first, then looks through the same series the accessors give out, so range and curves
 * agree.
 */
#include "seeengine/strip_graph.h"

#include <algorithm>

namespace vm {

namespace {

bool ShowsPressures(int choice) {
  return choice == kGraphPortPressures || choice == kGraphPortPressuresDetailed;
}

bool ShowsVelocities(int choice) {
  return choice == kGraphRunnerVelocities || choice == kGraphRunnerVelocitiesDetailed;
}

}  // namespace

const WatchSeries& StripExhaustSeries(const WatchCycle& cycle, int choice) {
  if (ShowsPressures(choice)) return cycle.ExhaustPortPressure;
  if (ShowsVelocities(choice)) return cycle.ExhaustVelocity;
  return cycle.ExhaustLift;
}

const WatchSeries& StripIntakeSeries(const WatchCycle& cycle, int choice) {
  if (ShowsPressures(choice)) return cycle.IntakePortPressure;
  if (ShowsVelocities(choice)) return cycle.IntakeVelocity;
  return cycle.IntakeLift;
}

StripGraph ScaleStripGraph(const WatchCycle& cycle, int choice) {
  StripGraph g;
  g.choice = choice;
  bool mayRescale = true;
  switch (choice) {
    case kGraphPortPressures:
      g.min = 0;
      g.max = 50;
      break;
    case kGraphPortPressuresDetailed:
      g.min = 10;
      g.max = 30;
      mayRescale = false;
      break;
    case kGraphRunnerVelocities:
      g.min = -500;
      g.max = 1500;
      break;
    case kGraphRunnerVelocitiesDetailed:
      g.min = -200;
      g.max = 500;
      mayRescale = false;
      break;
    default:
      // An unknown choice is replaced in the result too; the range stays at the defaults, -0.1 to
      // 0.9.
      g.choice = kGraphValveLift;
      break;
  }
  const WatchSeries& exhaust = StripExhaustSeries(cycle, g.choice);
  const WatchSeries& intake = StripIntakeSeries(cycle, g.choice);
  // The largest value plotted, never below 0.
  float largest = 0;
  for (int s = 1; s < kWatchSteps; ++s) largest = std::max({largest, exhaust[s], intake[s]});
  // Port pressures have a top of 50 and so a threshold of 52.5: a peak of 52 leaves the top at 50,
  // one of 60 raises it to 60. The bottom never moves.
  if (mayRescale && largest > 1.05 * g.max) g.max = largest;
  return g;
}

}  // namespace vm
