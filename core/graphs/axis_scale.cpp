// Axis limits from a data span: the crank-degree rule and the general rule
// with its split at zero, and the multiplier factors of graphed types.
#include "graphs/axis_scale.h"

#include <array>
#include <cmath>

#include "platform/number_forms.h"

namespace vm {
namespace {

// Step mantissas tried in this order; the order decides ties.
constexpr std::array<double, 8> kCandidateSteps = {5, 10, 2.5, 2, 4, 8, 3, 6};

double CrankDegreeStep(double span) {
  // The bounds are strict: a span of 720 takes steps of 90, one of exactly 600 takes 60.
  if (span > 600) return 90;
  if (span > 300) return 60;
  if (span > 100) return 30;
  if (span > 50) return 10;
  return 5;
}

AxisScale CrankDegreeScale(double dataMax, double dataMin, bool tdcMarks) {
  AxisScale scale;
  double step = CrankDegreeStep(dataMax - dataMin);
  scale.axisMin = step * std::floor(dataMin / step);
  // The top is the next step above the data, even when the maximum lies on a step: 0 to 720 gives
  // an axis of 0 to 810 with 9 divisions.
  scale.axisMax = step * (std::floor(dataMax / step) + 1);
  scale.divisions = static_cast<int>(RoundHalfEven((scale.axisMax - scale.axisMin) / step));
  // Too few divisions are split in two: 0 to 110 gives 0 to 120 in 4 steps of 30, which become 8
  // steps of 15.
  if (scale.divisions < 5) {
    scale.divisions *= 2;
    step /= 2;
  }
  scale.step = step;
  if (tdcMarks) {
    for (int k = 0; k <= scale.divisions; ++k) {
      const double v = scale.axisMin + k * step;
      // Exact comparison works because the ticks are whole multiples of steps that binary floating
      // point holds exactly, down to 2.5.
      if (v == 360 || v == 720) {
        scale.tickLabels.push_back("TDC");
      } else if (v == 180 || v == 540) {
        scale.tickLabels.push_back("BDC");
      } else {
        scale.tickLabels.push_back(PlainText(v));
      }
    }
  }
  return scale;
}

// What one pass of the general rule carries into the next.
struct PassMemory {
  // Keeps its earlier value when no power tried brings the span up to 10, as with a zero span.
  int exponent = 0;
  bool remembered = false;
  double rememberedStep = 0;  // candidate mantissa
  int rememberedCount = 0;
};

// One pass of the general rule over lo .. high.
AxisScale GeneralPass(double high, double low, PassMemory& memory) {
  double lo = low;
  const double r = (high - lo) / 10000;
  // Finds the power of ten that fits the span: for 110, r is 0.011, i stops at 3, the exponent is
  // 2 and the base below is 10.
  for (int i = 0; i <= 12; ++i) {
    if (std::fabs(r * std::pow(10.0, i)) >= 10) {
      memory.exponent = 5 - i;
      break;
    }
  }
  const double sign = r < 0 ? -1 : 1;
  const double base = std::pow(10.0, memory.exponent - 1);
  double bestFraction = 0;
  bool taken = false;
  double step = 0;
  int divisions = 0;
  // The first candidate that divides the span evenly wins at once. Otherwise the one with the
  // largest fraction does, as it leaves the least unused room in its last division. For 110 with
  // base 10, candidate 4 gives n = 2.75, hence a step of 40 and 3 divisions.
  for (double c : kCandidateSteps) {
    const double n = sign * (high - lo) / (base * c);
    const double f = n - std::floor(n + 0.0001);
    const bool fits = n > 2.5 && n < 11.5;
    if (f > bestFraction && fits) {
      memory.remembered = true;
      memory.rememberedStep = c;
      memory.rememberedCount = static_cast<int>(std::floor(n + 1.0001));
      bestFraction = f;
    }
    if (std::fabs(f) < 0.001 && fits) {
      step = sign * c * base;
      divisions = static_cast<int>(std::floor(n + 0.0001));
      taken = true;
      break;
    }
  }
  if (!taken) {
    if (memory.remembered) {
      step = sign * memory.rememberedStep * base;
      divisions = memory.rememberedCount;
    } else {
      // Reached with a zero span: a lone value of 5 gets a step of 0.5, which the halving below
      // turns into 8 steps of 0.25, an axis from 5 to 7.
      step = sign * 5 * base;
      divisions = 0;
    }
  }
  if (divisions <= 1) divisions = 4;
  if (divisions == 3) {
    divisions = 6;
    step /= 2;
  }
  if (divisions == 4) {
    divisions = 8;
    step /= 2;
  }
  if (divisions == 5) {
    divisions = 10;
    step /= 2;
  }
  if (lo != 0) lo = step * std::floor(lo / step);
  double hi = lo + divisions * step;
  // Moving the lower end down to a tick can leave the top short of the data. For 5 to 104 the step
  // is 10 with 10 divisions, so 0 to 100 grows to 110 with 11.
  if (hi < high) {
    hi += step;
    ++divisions;
  }
  AxisScale scale;
  scale.axisMax = hi;
  scale.axisMin = lo;
  scale.divisions = divisions;
  scale.step = step;
  return scale;
}

AxisScale GeneralScale(double& dataMax, double& dataMin) {
  PassMemory memory;
  AxisScale scale = GeneralPass(dataMax, dataMin, memory);
  // An axis that does not cross zero is finished after one pass. One that does is scaled again
  // from zero towards its larger side, then extended to the other, so that zero falls on a tick.
  if (!(scale.axisMax > 0 && scale.axisMin < 0)) return scale;

  const bool positiveLarger = std::fabs(scale.axisMax) > std::fabs(scale.axisMin);
  if (positiveLarger) {
    const double m = scale.axisMin;
    // This changes the caller's limit too, as does the matching line in the other branch.
    dataMin = 0;
    scale = GeneralPass(dataMax, dataMin, memory);
    double& step = scale.step;
    // For 90 and -20 the second pass gives 0 to 90 in steps of 10, and the lower end goes to -20.
    // `divisions` stays 9, counting only the larger side; the full axis has 11.
    scale.axisMin = step * std::floor(m / step);
    if ((scale.axisMax - scale.axisMin) / step > 12) {
      step *= 2;
      // An odd number of old steps halves to a .5 and rounds up, so doubling the step does not cut
      // the top.
      scale.axisMax = step * std::floor(scale.axisMax / step + 0.5);
      scale.axisMin = step * std::floor(scale.axisMin / step);
      scale.divisions = static_cast<int>(std::fabs(std::floor(scale.axisMax / step + 0.5)));
    }
  } else {
    const double m = scale.axisMax;
    dataMax = 0;
    scale = GeneralPass(dataMax, dataMin, memory);
    double& step = scale.step;
    scale.axisMax = step * std::floor(m / step + 0.5);
    if ((scale.axisMax - scale.axisMin) / step > 12) {
      step *= 2;
      scale.axisMax = step * std::floor(scale.axisMax / step + 0.5);
      scale.axisMin = scale.axisMin < 0 ? step * std::floor(scale.axisMin / step)
                                        : step * std::floor(scale.axisMin / step + 0.5);
      scale.divisions = static_cast<int>(std::fabs(std::floor(scale.axisMin / step + 0.5)));
    }
  }
  return scale;
}

}  // namespace

AxisScale ComputeAxisScale(double& dataMax, double& dataMin, int axisKind, bool crankDegreeAxis,
                           bool tdcMarks) {
  // The crank-degree rule takes the limits by value and leaves the caller's unchanged. Only it
  // uses `tdcMarks`.
  if (axisKind == kXAxis && crankDegreeAxis) return CrankDegreeScale(dataMax, dataMin, tdcMarks);
  return GeneralScale(dataMax, dataMin);
}

AxisMultiplier FormatAxisScale(int code) {
  AxisMultiplier m;
  if (code == 0) return m;
  // The codes skip a factor of 1: code 4 gives 0.1 and code 5 gives 10. Code 0 returns the default
  // multiplier above.
  m.factor = code < 5 ? std::pow(10.0, code - 5) : std::pow(10.0, code - 4);
  m.text = FormatMask(m.factor, " x #####.####");
  return m;
}

}  // namespace vm
