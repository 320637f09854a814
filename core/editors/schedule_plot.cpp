#include "editors/schedule_plot.h"

#include <algorithm>
#include <cmath>

namespace vm {

namespace {

// The smallest of 1, 2 and 5 times a power of ten at or above `rough`.
double RoundStep(double rough) {
  const double power = std::pow(10.0, std::floor(std::log10(rough)));
  for (double factor : {1.0, 2.0, 5.0}) {
    if (rough <= factor * power * (1 + 1e-9)) return factor * power;
  }
  return 10 * power;
}

}  // namespace

PlotAxis PlotAxisFor(const std::vector<double>& values) {
  double low = 0, high = 0;
  for (double v : values) {
    if (!std::isfinite(v)) continue;
    low = std::min(low, v);
    high = std::max(high, v);
  }
  if (high - low <= 0) return {};
  PlotAxis axis;
  axis.step = RoundStep((high - low) / kPlotTargetTicks);
  axis.low = std::floor(low / axis.step) * axis.step;
  axis.high = std::ceil(high / axis.step) * axis.step;
  return axis;
}

PlotScale SchedulePlotScale(const std::vector<PlotPoint>& points) {
  std::vector<double> xs, ys;
  for (const PlotPoint& p : points) {
    xs.push_back(p.x);
    ys.push_back(p.y);
  }
  PlotScale scale{PlotAxisFor(xs), PlotAxisFor(ys)};
  // A schedule that ends flat at its highest value would run along the
  // top of the frame, out of sight: one tick of room above it.
  const double top = ys.empty() ? 0 : *std::max_element(ys.begin(), ys.end());
  if (top > 0 && std::abs(scale.y.high - top) < scale.y.step * 1e-6) scale.y.high += scale.y.step;
  return scale;
}

}  // namespace vm
