/*
 * Lays out one report line as fixed-width text and runs the two iterations behind the suggested
 * cam and runner sizes. Both iterations correct a guess by part of the remaining error and stop
 * after a limited number of passes. They report how they ended in their result, `MarkState` or
 * `Settled`; `MarkCamLine` turns the first into a visible mark.
 */
#include "sim/run/reduce/special_calc_line.h"

#include <cmath>

#include "platform/number_forms.h"

namespace vm {
namespace {

// Text padded with blanks on the right to `width`; a longer text is kept.
std::string PadValue(std::string text, std::size_t width) {
  if (text.size() < width) text.resize(width, ' ');
  return text;
}

// A label in a field of `width`: padded, or cut when longer.
std::string PadLabel(std::string_view label, std::size_t width) {
  std::string text(label.substr(0, width));
  text.resize(width, ' ');
  return text;
}

// The hidden code is tested first, so a hidden value shows a blank even when it is not finite.
std::string ValueText(double value, int decimals) {
  if (decimals == kHiddenValue) return " ";
  if (!std::isfinite(value)) return "na";
  return FormatWithDecimals(value, decimals);
}

constexpr int kPassLimit = 1000;

}  // namespace

// The left part is 39 characters wide in each layout: 39 for a label alone, 23 + 8 + 8 with an
// extra value, 26 + 13 otherwise. Values are padded but not cut, so an overlong one pushes the
// rest to the right. With the extra value present, `D3` holds the layout code and both left values
// take their decimals from `Dx`.
std::string BuildSpecialCalcLine(const SpecialCalcLine& l) {
  const std::size_t widthB = l.D2 == kHiddenValue ? 27 : 22;
  std::string right = PadLabel(l.LabelB, widthB);
  // A label that fills its field is followed directly by its value.
  right += PadValue(ValueText(l.First, l.D1), 8);
  right += ValueText(l.Second, l.D2);

  std::string left;
  if (l.D3 == kLabelOnlyLeft) {
    left = PadLabel(l.LabelA, 39);
  } else if (l.D3 == kExtraAndThird) {
    left = PadValue(PadLabel(l.LabelA, 23) + ValueText(l.Extra, l.Dx), 31);
  } else {
    left = PadLabel(l.LabelA, 26);
  }
  if (l.D3 != kLabelOnlyLeft) {
    std::string third;
    if (l.Third == kNotAvailable)
      third = "na";
    else if (l.D3 == kExtraAndThird)
      third = ValueText(l.Third, l.Dx);
    else
      third = ValueText(l.Third, l.D3);
    left += PadValue(third, l.D3 == kExtraAndThird ? 8 : 13);
  }
  return left + right;
}

std::string MarkCamLine(std::string_view line, int markState) {
  char mark = markState == -1 ? '+' : markState == -2 ? '-' : markState >= 51 ? '?' : '\0';
  if (mark == '\0') return std::string(line);
  std::string text(line);
  // Padding first keeps the `substr` at 31 within the text. The pieces add up to 30 + 1 + 39 + 1 +
  // 4 = 75 characters.
  text.resize(75, ' ');
  return text.substr(0, 30) + mark + text.substr(31, 39) + mark + "    ";
}

CamSize CamSizeIteration(double c, double baseDuration, double baseLift) {
  CamSize out;
  // Only an increase is reshaped: 0.2 becomes 0.0914 + 0.104 = 0.1954, while a negative change is
  // used as it is.
  if (c > 0) c = 0.457 * c + 2.6 * c * c;
  double g = c;
  int m = 0;
  for (;;) {
    double k = -1.15 * g + 0.92 * g * g;
    out.Duration = baseDuration * (1 + k);
    // During the first ten passes a duration beyond a limit is pulled back inside and the search
    // goes on. After that the limit is final: lift gets a fixed value close to what the formula
    // below gives there (0.545 at 320, 0.129 at 120), and the negative state records which limit
    // held.
    if (out.Duration > 325 && m < 10) {
      out.Duration = 320;
    } else if (out.Duration < 115 && m < 10) {
      out.Duration = 120;
    } else if (out.Duration > 325) {
      out.Duration = 320;
      out.Lift = 0.55;
      m = -1;
      break;
    } else if (out.Duration < 115) {
      out.Duration = 120;
      out.Lift = 0.13;
      m = -2;
      break;
    }
    out.Lift = 0.000698 * out.Duration + 0.00000314 * out.Duration * out.Duration;
    double r = -0.83 * (out.Lift / baseLift - 1);
    double e = (1 + g) * (1 + r) - 1;
    // `e` is the change that the current duration and lift give together. It may miss the wanted
    // one by 0.005 or by 1%, the first test covering changes near 0.
    if (std::fabs(e - c) < 0.005 || std::fabs(1 - e / c) < 0.01) break;
    g = g + 0.2 * (c - e);
    ++m;
    // Giving up leaves `m` at 151, which falls in the "?" range of `MarkCamLine`.
    if (m > 150) break;
  }
  out.MarkState = m;
  return out;
}

RunnerSize RunnerVelocityIteration(double pistonArea, double strokeInches, double rpm,
                                   double cylinderDisplacement, double tuningConstant,
                                   double portCount) {
  RunnerSize out;
  double pistonSpeed = 2 * strokeInches * rpm / 12 / 60;  // ft/s
  double v = 200;
  // Beyond a tuning constant of about sqrt(202680 x RPM) the velocity
  // grows without end, so the passes are limited.
  for (int pass = 0; pass < kPassLimit; ++pass) {
    // Velocity sets the area, area sets the tuned length, and length gives the next velocity. The
    // loop ends when two successive velocities agree within 2%.
    out.PortArea = pistonArea * pistonSpeed / v;
    out.PortDiameter = std::sqrt(out.PortArea / (0.7854 * portCount));
    out.Length = (out.PortArea / cylinderDisplacement) * std::pow(tuningConstant / rpm, 2);
    double next = 200 + 563 / out.Length;
    if (std::fabs(1 - v / next) <= 0.02) {
      out.Settled = true;
      break;
    }
    // Moving only halfway to the new velocity damps the swings between passes.
    v = (v + next) / 2;
  }
  return out;
}

}  // namespace vm
