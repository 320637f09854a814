// Limits, scales, label formats and the line style of the plot.
#include "graphs/axis_plan.h"

#include <cmath>

#include "graphs/axis_scale.h"
#include "graphs/shift_zoom.h"
#include "platform/number_forms.h"
#include "settings/config_data.h"

namespace vm {
namespace {

// The maximum comes first, and the brace initialisers below rely on that order.
struct Limits {
  double max = 0;
  double min = 0;
};

void ScaleAxis(Limits shown, int kind, bool crankDegrees, bool tdcMarks, AxisPlanAxis& axis) {
  // Scaling takes its limits by reference and may set one to 0 when the axis crosses zero. `shown`
  // is a copy, so the caller's limits stay, but the label format below uses the changed span: 90
  // and -20 give a span of 90, hence one decimal.
  AxisScale scale = ComputeAxisScale(shown.max, shown.min, kind, crankDegrees, tdcMarks);
  axis.max = scale.axisMax;
  axis.min = scale.axisMin;
  axis.step = scale.step;
  axis.format = AxisLabelFormat(std::fabs(shown.max - shown.min));
  axis.tickLabels = std::move(scale.tickLabels);
}

bool Finite(const Limits& l) { return std::isfinite(l.max) && std::isfinite(l.min); }

void PlanStyle(const GraphState& state, ConfigData& config, AxisPlan& plan) {
  const int lines = std::max(0, std::min(state.GraphLineCount, kSetTableSize));
  const bool blackWhite = state.window.PrintBlackWhiteFlag == 1;
  // The plan starts as a copy of the one shown, so the old patterns must be reset here.
  plan.setPatterns.assign(static_cast<std::size_t>(lines), 0);
  plan.dashed = false;
  const int style = config.GraphStyleMode;
  // In a black and white print, style 1 falls back to the thin patterned lines of style 0.
  if (style == 0 || (style == 1 && blackWhite)) {
    plan.type = GraphType::Lines;
    for (int n = 0; n < lines; ++n) plan.setPatterns[n] = state.window.LinePatterns[n];
    plan.dashed = blackWhite;
  } else if (style == 1) {
    plan.type = GraphType::ThickLines;
    if (config.LineThickness < 2) config.LineThickness = 2;
    for (int& p : plan.setPatterns) p = config.LineThickness;
  } else if (style == 2) {
    plan.type = GraphType::Area;
  } else if (style == 3) {
    plan.type = GraphType::Bar;
  } else if (style == 4) {
    plan.type = GraphType::Tape;
  } else {
    plan.type = GraphType::Area3D;
  }
  plan.filled = plan.type == GraphType::Area || plan.type == GraphType::Area3D;
}

}  // namespace

int AxisPlanAxis::Divisions() const {
  if (!Scaled()) return 0;
  // Rounding absorbs the floating-point error of the division; a plain cast could lose one
  // division. The check above keeps a zero step out of it.
  return static_cast<int>(RoundHalfEven((max - min) / step));
}

std::string AxisLabelFormat(double span) {
  if (span < 0.01) return ".00000";
  // The bounds are strict: spans of exactly 10 and 100 both get one decimal.
  if (span < 10) return ".000";
  if (span > 100) return "####0";
  return "#####.0";
}

bool MakeAxisPlan(const GraphState& state, ConfigData& config, const AxisPlan& shown,
                  AxisPlan& plan, std::string& error) {
  const GraphWindowFields& w = state.window;
  const Limits dataValue{w.DataYMax, w.DataYMin};
  const Limits dataX{w.DataXMax, w.DataXMin};
  if (!Finite(dataValue) || !Finite(dataX)) {
    error = "The graphed data hold a value that is not a number.";
    return false;
  }

  // Starting from the axes shown lets an axis that is not rescaled below keep its limits, step and
  // labels.
  AxisPlan next = shown;
  next.backColor = config.GraphBackColor;
  next.textColor = config.GraphBackColor == 0 ? 15 : 0;
  config.GraphTextColor = next.textColor;
  // The style comes before the limits because ShiftZoomWindow needs the new graph type.
  PlanStyle(state, config, next);

  Limits showValue = dataValue, showX = dataX;
  // View mode 1 shows the full data span. Otherwise a pending shift or zoom step, worked out from
  // the axes shown, takes precedence over the stored zoom window. Both arrays hold X max, X min,
  // value max, value min.
  if (state.GraphViewMode != 1) {
    if (state.ScaleShiftStep != 0 || state.ScaleZoomStep != 0) {
      const std::array<double, 4> stepped = ShiftZoomWindow(state, shown, next.type);
      showX = {stepped[0], stepped[1]};
      showValue = {stepped[2], stepped[3]};
    } else {
      showX = {state.ZoomWindow[0], state.ZoomWindow[1]};
      showValue = {state.ZoomWindow[2], state.ZoomWindow[3]};
    }
  }
  if (!Finite(showValue) || !Finite(showX)) {
    error = "The limits to show are not numbers.";
    return false;
  }

  // A graph without one real point has no range to scale; it keeps the
  // axes shown.
  const bool hasPoints = dataValue.max >= dataValue.min && dataX.max >= dataX.min;
  if (hasPoints) {
    const double valueSpan = dataValue.max - dataValue.min;
    // For data from 0 to 500 the window must span more than 5 to be scaled. A zero data span is
    // exempt, so a flat line still gets an axis. Each axis is judged by itself.
    if (valueSpan == 0 || showValue.max - showValue.min > 0.01 * valueSpan)
      ScaleAxis(showValue, kValueAxis, false, false, next.value);
    // One X value (a single RPM point) is scaled like the value axis.
    const double xSpan = dataX.max - dataX.min;
    if (xSpan == 0 || showX.max - showX.min > 0.01 * xSpan)
      ScaleAxis(showX, kXAxis, w.CrankDegreeAxisFlag == 1, config.TdcMarkFlag == 1, next.x);
  }

  next.title = !state.NewYAxisTitle.empty() && state.UseNewTitlesFlag != 0 ? state.NewYAxisTitle
                                                                           : state.YAxisTitle;
  next.titleSize = next.title.size() > 40 ? 140 : 170;
  next.grid = config.GridMode == 1    ? GridStyle::Fine
              : config.GridMode == -1 ? GridStyle::None
                                      : GridStyle::Standard;
  // `plan` is written only after both checks have passed, so a failure leaves it as it was.
  plan = std::move(next);
  return true;
}

}  // namespace vm
