#pragma once
// The small line graph the spark curve and nitrous editors draw beside
// their specs: points joined in order, and axes that run in whole ticks
// from round numbers around them.
#include <vector>

namespace vm {

// One point of an editor's schedule, in single precision as the editors
// pass them.
struct PlotPoint {
  float x = 0;  // RPM
  float y = 0;  // degrees of advance, or horsepower
};

// One axis: from `low` to `high` in ticks of `step`, the ticks a whole
// number of steps from zero.
struct PlotAxis {
  double low = 0;
  double high = 1;
  double step = 1;
};

inline constexpr int kPlotTargetTicks = 5;

// The axis that holds every value of `values`: the step 1, 2 or 5 times a
// power of ten that divides the span in at most about five, and the ends
// the multiples of it just outside. Zero stays on the axis; an axis with
// nothing to show runs from 0 to 1.
PlotAxis PlotAxisFor(const std::vector<double>& values);

// The axes of a schedule's graph; the value axis keeps a tick of room
// above a highest value that falls on a tick.
struct PlotScale {
  PlotAxis x;
  PlotAxis y;
};
PlotScale SchedulePlotScale(const std::vector<PlotPoint>& points);

}  // namespace vm
