// The plot frame and the mapping between data and view units.
#include "graphs/plot_layout.h"

namespace vm {
namespace {

// Converts linearly between data values and view units inside the plot frame. One interpolation
// serves both directions, with the data limits and the frame edges trading places, and the layout
// computed from the axis plan holds those limits.
double Map(double v, double lo, double hi, double viewLo, double viewHi) {
  // Equal limits would divide by zero, so every value then lands on the low end.
  if (hi == lo) return viewLo;
  return viewLo + (v - lo) * (viewHi - viewLo) / (hi - lo);
}

}  // namespace

double PlotLayout::ViewX(double x) const {
  return Map(x, xMin, xMax, kPlotFrameLeft, kPlotFrameRight);
}

double PlotLayout::ViewY(double value) const {
  return Map(value, valueMin, valueMax, kPlotFrameBottom, kPlotFrameTop);
}

double PlotLayout::DataX(double viewX) const {
  return Map(viewX, kPlotFrameLeft, kPlotFrameRight, xMin, xMax);
}

double PlotLayout::DataValue(double viewY) const {
  return Map(viewY, kPlotFrameBottom, kPlotFrameTop, valueMin, valueMax);
}

PlotLayout ComputePlotLayout(const AxisPlan& plan) {
  PlotLayout layout;
  // The limits come first because ViewX and ViewY below read them.
  layout.xMax = plan.x.max;
  layout.xMin = plan.x.min;
  layout.valueMax = plan.value.max;
  layout.valueMin = plan.value.min;
  layout.plotWidth = kPlotFrameRight - kPlotFrameLeft;
  layout.plotHeight = kPlotFrameTop - kPlotFrameBottom;
  // With x from -50 to 150 the axis stands at 130 + 50 * 820 / 200 = 335; from 0 to 150 it stays
  // on the left edge, 130.
  layout.valueAxisX = plan.x.min < 0 && plan.x.max > 0 ? layout.ViewX(0) : kPlotFrameLeft;
  layout.xAxisY = plan.value.min < 0 && plan.value.max > 0 ? layout.ViewY(0) : kPlotFrameBottom;
  layout.xDivisions = plan.x.Divisions();
  layout.valueDivisions = plan.value.Divisions();
  return layout;
}

}  // namespace vm
