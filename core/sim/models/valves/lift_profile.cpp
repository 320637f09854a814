#include "sim/models/valves/lift_profile.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/number_forms.h"
#include "sim/models/checked_int.h"

namespace vm {
namespace {

// The 0.050 in point is found by a fixed-point search that settles in a few
// dozen steps for any lobe that can reach it; past this it never will.
constexpr int kPoint050StepLimit = 1000;

// The table as this pass writes it: writes outside the table are dropped,
// and an entry this pass never wrote reads as 0.
class TableWriter {
 public:
  explicit TableWriter(LiftTable& table) : table_(table) {}
  void Put(int i, double lift) {
    if (i < 0 || i > kLiftTableLast) return;
    table_[i] = static_cast<float>(lift);
    written_[i] = true;
  }
  double At(int i) const {
    if (i < 0 || i > kLiftTableLast || !written_[i]) return 0;
    return table_[i];
  }

 private:
  LiftTable& table_;
  std::array<bool, kLiftTableLast + 1> written_{};
};

double FlankShiftFor(int profileType, double e) {
  double shift;
  switch (profileType) {
    case 0: shift = e <= 0.15 ? 0.03 : 0.03 + 0.23 * (e - 0.15); break;
    case 1: shift = e <= 0.15 ? 0.02 : 0.02 + 0.25 * (e - 0.175); break;
    case 2: shift = e <= 0.2 ? 0.015 : 0.015 + 0.27 * (e - 0.2); break;
    case 3: shift = e <= 0.2 ? 0 : 0.27 * (e - 0.22); break;
    case 4: shift = e <= 0.2 ? 0.015 : 0.015 + 0.27 * (e - 0.2); break;
    case 5: shift = e <= 0.22 ? 0 : 0.27 * (e - 0.22); break;
    case 6: shift = e <= 0.23 ? 0 : 0.3 * (e - 0.23); break;
    case 7: shift = e <= 0.27 ? -0.01 : 0.3 * (e - 0.27) - 0.01; break;
    default: shift = e <= 0.32 ? -0.02 : 0.3 * (e - 0.32) - 0.02; break;
  }
  return std::min(shift, 0.12);
}

// The abscissa of a sample: the closing flank mirrors the opening flank,
// and the flank shift bends both between the seat and the nose.
double SampleAbscissa(double x0, double flankShift) {
  if (x0 > 1) x0 = 2 - x0;
  return x0 - flankShift * std::sin(2.3562 * (x0 + 0.333));
}

int GridOffsetFor(double curveStart, int step) {
  int offset = step * CheckedWhole(std::floor(1 + curveStart / step)) -
               CheckedWhole(std::floor(0.5 + curveStart));
  return offset == step ? 0 : offset;
}

}  // namespace

double LiftShape(double x) {
  double x2 = x * x, x3 = x2 * x, x4 = x3 * x;
  return 0.184 + 0.93072 * x + 1.066147 * x2 - 0.70401 * x3 - 1.284477 * x4 +
         0.052426 * x4 * x + 0.98754 * x4 * x2 - 0.25296 * x4 * x4 -
         (0.018 - 0.005 * x) * std::sin(3.1416 * 2 * (x + 0.35) / 0.8);
}

bool GenerateLiftProfile(double lobeLift, double duration, double lobeCentre,
                         int16_t crankDegreesPerEntry, LiftTable& valveLiftTable,
                         double rockerRatio, int16_t& valveOpenDuration, double designLash,
                         int16_t profileType, double actualLash, int16_t seatTimingFlag,
                         double& openPoint, double& closePoint, double& durationAt200,
                         double dwell) {
  if (lobeLift == 0) return true;
  const int step = crankDegreesPerEntry;
  if (step <= 0) return false;
  TableWriter table(valveLiftTable);

  const double lashExcess = actualLash - designLash;
  const double designLashAtTappet = designLash / rockerRatio;
  const double clearance050 = 0.05 - designLashAtTappet;
  const double e = 1.01 * (lobeLift - designLashAtTappet);  // EffectiveLobeLift
  const double m = std::min(lobeLift, 0.5);
  const double base = duration - dwell;
  // A lobe that does not rise above the design lash, or a design lash that
  // sits right at the 0.050 in point, has no curve to fit.
  if (!(e > 0) || clearance050 == 0 || !std::isfinite(designLashAtTappet)) return false;

  const double c = clearance050, d = base;
  const double durationCorrection =
      -37.733 + 0.22655 * d + 71.2 * m * m - 0.00030678 * d * d - 22894 * c * c -
      103.3 * m * m * m + 260993 * c * c * c - 86.104 * (c / m) + 87954 * (c / d) +
      0.00006025 * d / (m * c) + 5.1187 / m - 0.007699 / c;
  const double flankShift = FlankShiftFor(profileType, e);
  double shapeDuration = (base - 2 * durationCorrection) * (1 + 0.637 * flankShift);

  if (seatTimingFlag == 1) {
    const double lift050 = 0.05 * rockerRatio - actualLash;
    double openCross = 0, closeCross = 0, prevOpen = 0, prevClose = 0;
    const double s = base / 1.333;
    const double angleScale = 1 / (s / 2);
    const double span = 2.666 / angleScale;
    if (!(s > 0) || !std::isfinite(span) || span > kLiftTableLast * step) return false;
    const int w = CheckedWhole(std::floor(span));
    valveOpenDuration = static_cast<int16_t>(w);
    const int gridOffset = GridOffsetFor(180 + lobeCentre - w / 2.0, step);
    int index = 1;
    const double noseIndex = RoundHalfEven(static_cast<double>(w) / step / 2);
    for (int a = gridOffset; a <= w; a += step) {
      double x = SampleAbscissa(a / (s / 2) - 0.333, flankShift);
      double lift = std::max(rockerRatio * e * LiftShape(x) - lashExcess, 0.0001);
      table.Put(index, lift);
      if (lift >= lift050 && openCross == 0)
        openCross = index * step - step * (lift - lift050) / (lift - prevOpen);
      if (lift < lift050 && openCross == 0) prevOpen = lift;
      if (lift < lift050 && closeCross == 0 && index > noseIndex)
        closeCross = index * step - step * (lift050 - lift) / (prevClose - lift);
      if (index > noseIndex) prevClose = lift;
      ++index;
    }
    table.Put(index, 0.001 * rockerRatio);
    const double d050 = closeCross - openCross;
    openPoint -= (w - d050) / 2;
    closePoint -= (w - d050) / 2;
    return true;
  }

  // Intensity: a moderate flank shift on a lobe worked through a low rocker
  // ratio needs a little more duration to keep its 0.050 in timing.
  double r1 = flankShift / 0.04;
  if (r1 > 1) r1 = 2 - r1;
  if (r1 < 0) r1 = 0;
  const double r2 = std::max(2 - rockerRatio, 0.0);
  shapeDuration *= 1 + 0.0167 * r2 * r1;
  const double target = 0.05 / e;
  const double scaleCorrection =
      0.70756 * e - 2.5015 - 5.0968 * std::sqrt(e) + 8.2437 * std::pow(e, 0.25);

  // Point050: where the unshifted shape reaches the 0.050 in tappet lift.
  double point050 = 0;
  bool settled = false;
  for (int n = 0; n < kPoint050StepLimit && std::isfinite(point050); ++n) {
    double y = LiftShape(point050);
    if (std::fabs(y - target) <= 0.002) {
      settled = true;
      break;
    }
    point050 -= y - target;
  }
  if (!settled) return false;

  const double angleScale = scaleCorrection * (point050 + 1) / (shapeDuration / 2);
  const double span = 2.666 / angleScale;
  if (!std::isfinite(span) || !(span > 0) || span > kLiftTableLast * step) return false;
  const int w = CheckedWhole(std::floor(span));
  int vod = w;
  const int gridOffset = GridOffsetFor(lobeCentre + 180 - span / 2 - dwell / 2, step);

  // Less lash than designed: the valve starts to move early, on lash ramps
  // of this many entries in front of the curve and behind it.
  int index = 1, rampPoints = 0;
  if (lashExcess < 0) {
    index = -CheckedWhole(std::floor(0.7 + 1000 * lashExcess / step));
    rampPoints = index;
  }
  for (int a = gridOffset; a <= w; a += step) {
    double x = SampleAbscissa(angleScale * a - 0.333, flankShift);
    table.Put(index, std::max(rockerRatio * e * LiftShape(x) - lashExcess, 0.0001));
    ++index;
  }

  int last;
  if (rampPoints < 2) {
    last = index;
    table.Put(last, 0.001 * rockerRatio);
  } else {
    last = index - 1;
    const double first = table.At(rampPoints);
    for (int i = rampPoints - 1; i >= 1; --i)
      table.Put(i, first * (1 - static_cast<double>(rampPoints - i) / rampPoints));
    const double final = table.At(last);
    for (int i = last + 1; i <= last + 1 + rampPoints; ++i)
      table.Put(i, final * (1 - static_cast<double>(i - last) / (rampPoints + 1)));
    last += rampPoints;
    vod += 2 * step * (rampPoints - 1);
  }

  if (dwell > 0) {
    const int nose = CheckedWhole(RoundHalfEven(last / 2.0));
    const int dwellSteps = CheckedWhole(RoundHalfEven(dwell / step));
    const double noseLift = table.At(nose);
    for (int i = last; i >= nose + 1; --i) table.Put(i + dwellSteps, table.At(i));
    for (int i = nose + 1; i <= nose + dwellSteps; ++i) table.Put(i, noseLift);
    vod = CheckedWhole(RoundHalfEven(vod + dwell));
  }
  valveOpenDuration = static_cast<int16_t>(vod);

  durationAt200 = 0;
  if (lobeLift < 0.201) return true;
  const double lift200 = 0.2 * rockerRatio - actualLash;
  double open = 0;
  bool found = false;
  for (int i = 1; i <= kLiftTableLast; ++i) {
    double now = table.At(i), before = table.At(i - 1);
    if (found && now < lift200) {
      double close = (i - 1) + (before - lift200) / (before - now);
      durationAt200 = step * (close - open);
      return true;
    }
    if (!found && now > lift200) {
      open = (i - 1) + (lift200 - before) / (now - before);
      found = true;
    }
  }
  // A curve that never comes back below 0.200 in has no duration to show.
  return true;
}

}  // namespace vm
