#pragma once
// The layout of one Special Calculations line and the two iterations of
// its 'Starting Point' suggestions.
#include <string>
#include <string_view>

namespace vm {

// Decimals codes of a line's values besides 0..4.
inline constexpr int kHiddenValue = -99;
inline constexpr int kLabelOnlyLeft = -199;     // third decimals: label A alone on the left
inline constexpr int kExtraAndThird = -198;     // third decimals: extra and third value on the left
inline constexpr double kNotAvailable = -9999;  // a third value shown as "na"

struct SpecialCalcLine {
  std::string LabelA, LabelB;
  double First = 0, Second = 0, Third = 0, Extra = 0;
  int D1 = 0, D2 = 0, D3 = 0, Dx = 0;
};

// The line: label A with the third (and extra) value in the left 39
// characters, label B with the first and second value on the right. A
// label longer than its field is cut to it so every value keeps its
// column; a value that cannot be computed shows "na".
std::string BuildSpecialCalcLine(const SpecialCalcLine& line);

// The mark of a cam suggestion: -1 "+" (held at the long limit), -2 "-"
// (held at the short limit), 51 or more "?" (slow or no convergence). It
// replaces characters 31 and 71 of the 75-character line; 72..75 become
// blanks. Other states leave the line as it is.
std::string MarkCamLine(std::string_view line, int markState);

struct CamSize {
  double Duration = 0;
  double Lift = 0;
  int MarkState = 0;
};
// The cam duration and lift that change the port flow demand by `change`
// from a cam of `baseDuration` and lobe lift `baseLift`.
CamSize CamSizeIteration(double change, double baseDuration, double baseLift);

struct RunnerSize {
  double PortArea = 0;  // total port area, in2
  double PortDiameter = 0;
  double Length = 0;
  bool Settled = false;  // false when the pass limit was reached
};
// Runner size for the port velocity that suits its own tuned length.
RunnerSize RunnerVelocityIteration(double pistonArea, double strokeInches, double rpm,
                                   double cylinderDisplacement, double tuningConstant,
                                   double portCount);

}  // namespace vm
