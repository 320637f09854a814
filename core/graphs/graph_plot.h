#pragma once
// The points the graph window draws, as the loader leaves them: one set
// (graph line) per test and data type, numbered from 1 as the graph state
// numbers them (set m is sets[m - 1]). Every set of a load has the same
// number of points, 20 on RPM graphs and 180 on cycle graphs; a point
// flagged missing is not drawn and repeats the last real point before it,
// so a line ends at its last real point. A point whose figure is not
// physical is drawn, and drawn apart.
#include <vector>

namespace vm {

inline constexpr int kRpmPointsPerSet = 20;
inline constexpr int kCyclePointsPerSet = 180;

struct GraphPoint {
  float value = 0;  // stored value x the type's multiplier factor
  float x = 0;      // RPM; crank degrees, cubic inches or seconds after TDC
  bool missing = false;
  // A figure no engine gives (results/not_physical_marks.h): drawn and
  // told apart from the results.
  bool notPhysical = false;
};

struct GraphSet {
  int color = 0;  // colour number 0..52 (GraphColorRgb)
  std::vector<GraphPoint> points;
};

struct GraphPlot {
  int pointsPerSet = 0;
  std::vector<GraphSet> sets;
};

}  // namespace vm
