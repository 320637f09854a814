#pragma once
// Axis scales of the graph screen: limits, a step and a division count that
// fall on simple multiples for one axis, from the span of the data, and the
// power-of-ten multiplier of a graphed data type with its legend text.
#include <string>
#include <vector>

namespace vm {

inline constexpr int kValueAxis = 0;
inline constexpr int kXAxis = 1;

struct AxisScale {
  double axisMax = 0;
  double axisMin = 0;
  // Tick divisions handed to the plot; for a scale split at zero they count
  // one side of zero only.
  int divisions = 0;
  double step = 0;  // the value between two ticks
  // Crank-degree X axis with TDC marking only: label k is the text of tick
  // k (0 .. divisions); otherwise empty and the plot keeps its own labels.
  std::vector<std::string> tickLabels;
};

// Scales one axis for the span dataMin .. dataMax. A crank-degree X axis
// (axisKind kXAxis with `crankDegreeAxis`) takes fixed degree steps and,
// with `tdcMarks`, "TDC"/"BDC" labels; every other axis the general rule,
// which builds a scale that crosses zero again from zero and then sets the
// data end on the smaller side to 0 (the caller sees that change).
AxisScale ComputeAxisScale(double& dataMax, double& dataMin, int axisKind, bool crankDegreeAxis,
                           bool tdcMarks);

struct AxisMultiplier {
  double factor = 1;
  std::string text;  // " x .01", " x 100.", empty for no multiplier
};

// Multiplier code 0: none; 1..4: 0.0001 .. 0.1; 5, 6, 7 and up: 10, 100,
// 1000 and so on.
AxisMultiplier FormatAxisScale(int code);

}  // namespace vm
