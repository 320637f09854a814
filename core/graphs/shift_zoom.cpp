// Toolbar shift and zoom, the zoom box, the fine grid and the resize
// layout; see shift_zoom.h.
#include "graphs/shift_zoom.h"

#include <algorithm>
#include <cmath>

namespace vm {

namespace {

// The upper end comes first, so brace lists must give max before min; ShiftZoomWindow returns its
// pairs in the same order.
struct Limits {
  double max = 0;
  double min = 0;
};

// Where a step moves an axis, from what it shows now.
Limits SteppedLimits(const AxisPlanAxis& now, int shift, int zoom) {
  const double d = now.step;
  // A shift moves both ends alike and keeps the span; any nonzero shift makes the zoom count
  // irrelevant.
  if (shift != 0) return {now.max + shift * d, now.min + shift * d};
  // Each end moves, so one zoom step changes the span by two divisions. For 0 to 40 in steps of
  // 20, zoom -1 gives 20 to 20, under the limit of 8, so half steps give 10 to 30.
  Limits moved{now.max + zoom * d, now.min - zoom * d};
  // Narrowing past a fifth of the span goes by half steps instead.
  if (moved.max - moved.min < 0.2 * (now.max - now.min))
    moved = {now.max + zoom * d / 2, now.min - zoom * d / 2};
  return moved;
}

bool SteppedStyle(GraphType type) {
  return type == GraphType::Lines || type == GraphType::ThickLines;
}

}  // namespace

bool RequestShiftZoom(GraphState& state, int button, bool shiftHeld) {
  if (button < kFirstShiftZoomButton || button > kLastShiftZoomButton) return false;
  // Buttons 6..9 shift, 10..13 zoom; in each four: X +1, X -1, then the
  // value axis (up, down; out, in).
  static constexpr int kSteps[8] = {1, -1, -1, 1, 1, -1, 1, -1};
  const int i = button - kFirstShiftZoomButton;
  // Button 13 with Shift held has i = 7 and step -4: a zoom of -4 on the value axis.
  const int step = kSteps[i] * (shiftHeld ? 4 : 1);
  state.GraphViewMode = 0;
  state.ScaleShiftStep = i < 4 ? step : 0;
  state.ScaleZoomStep = i < 4 ? 0 : step;
  state.ScaleStepVertical = (i % 4) >= 2 ? 1 : 0;
  return true;
}

// Starts from the limits shown for both axes and replaces at most one pair.
std::array<double, 4> ShiftZoomWindow(const GraphState& state, const AxisPlan& shown,
                                      GraphType type) {
  Limits x{shown.x.max, shown.x.min};
  Limits value{shown.value.max, shown.value.min};
  if (SteppedStyle(type)) {
    if (state.ScaleStepVertical == 1)
      value = SteppedLimits(shown.value, state.ScaleShiftStep, state.ScaleZoomStep);
    else
      x = SteppedLimits(shown.x, state.ScaleShiftStep, state.ScaleZoomStep);
  }
  return {x.max, x.min, value.max, value.min};
}

void ApplyShiftZoomRequest(GraphState& state, const AxisPlan& shown) {
  if (state.ScaleShiftStep == 0 && state.ScaleZoomStep == 0) return;
  // The window must be worked out before the steps are cleared, since ShiftZoomWindow reads them.
  state.ZoomWindow = ShiftZoomWindow(state, shown, shown.type);
  state.GraphViewMode = 0;
  state.ScaleShiftStep = 0;
  state.ScaleZoomStep = 0;
  state.ScaleStepVertical = 0;
}

void ZoomToBox(GraphState& state, double x1, double value1, double x2, double value2) {
  state.ScaleShiftStep = 0;
  state.ScaleZoomStep = 0;
  state.ScaleStepVertical = 0;
  state.ZoomWindow = {std::max(x1, x2), std::min(x1, x2), std::max(value1, value2),
                      std::min(value1, value2)};
  state.GraphViewMode = 0;
}

int FineGridMinorDivisions(double step, int majorDivisions) {
  // A zero or negative step would never leave the first scaling loop, nor an infinite one the
  // second.
  if (!std::isfinite(step) || step <= 0) return 0;
  double d = step;
  while (d < 1) d *= 10;
  while (d > 10) d *= 0.1;
  // The added 0.5 lets a d of 4.9999, left by rounding, still count as one whole 5.
  const auto fits = [d](double m) { return std::fabs(d / m - std::floor((d + 0.5) / m)) < 0.1; };
  const int minor = fits(5) ? 5 : fits(3) ? 3 : fits(4) ? 4 : 2;
  // Step 20 scales to 2, which fits none of 5, 3 or 4; the fallback 2 becomes 4 on an axis with
  // under six major divisions.
  return minor == 2 && majorDivisions < 6 ? 4 : minor;
}

std::optional<GraphWindowParts> ResizedGraphWindowParts(int width, int height) {
  // Exceeding either dimension is enough for a new layout.
  if (height <= 7400 && width <= 9900) return std::nullopt;
  GraphWindowParts parts;
  parts.top = 10;
  parts.toolbarWidth = width - 100;
  parts.plotHeight = height - 820;
  parts.plotWidth = static_cast<int>(std::lround(width * 0.83));
  parts.legendHeight = height - 660;
  parts.legendLeft = static_cast<int>(std::lround(width * 0.8));
  parts.legendWidth = static_cast<int>(std::lround(width / 9615.0 * 2135));
  return parts;
}

}  // namespace vm
