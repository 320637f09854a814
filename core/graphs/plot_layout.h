#pragma once
// Where the plot lies in its view and how a data point maps onto it. The
// plot's view is 1000 x 1000 view units with y growing upwards; the frame
// leaves room for the tick labels on the left and below and for the
// value-axis title above. Computed from the axis plan, never measured.
#include "graphs/axis_plan.h"

namespace vm {

inline constexpr double kPlotViewWidth = 1000;
inline constexpr double kPlotViewHeight = 1000;
inline constexpr double kLegendViewWidth = 280;
inline constexpr double kLegendViewHeight = 1000;

// The frame of the plot, view units.
inline constexpr double kPlotFrameLeft = 130;
inline constexpr double kPlotFrameRight = 950;
inline constexpr double kPlotFrameBottom = 80;
inline constexpr double kPlotFrameTop = 905;

// The value-axis title's place, view units.
inline constexpr double kAxisTitleX = 180;
inline constexpr double kAxisTitleY = 940;

struct PlotLayout {
  // The limits shown, data units.
  double xMax = 0, xMin = 0, valueMax = 0, valueMin = 0;
  // View units.
  double plotWidth = 0, plotHeight = 0;
  // Where the value axis and the X axis cross the frame: its left and
  // bottom edges, or the line of 0 when a minimum lies below 0.
  double valueAxisX = 0, xAxisY = 0;
  int xDivisions = 0, valueDivisions = 0;

  double ViewX(double x) const;
  double ViewY(double value) const;
  // Back from view units to data units.
  double DataX(double viewX) const;
  double DataValue(double viewY) const;
};

PlotLayout ComputePlotLayout(const AxisPlan& plan);

}  // namespace vm
