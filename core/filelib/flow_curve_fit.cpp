/*
 * Turns flow-bench readings into measured coefficients and searches for the one scale that sets
 * the model curve best on them. FitCurve evaluates up to three points, then runs Sweep three
 * times, each pass centred on the best scale of the pass before. Sweep compares the points with
 * FlowCoefModel, and the residuals left at the end choose the rating word.
 */
#include "filelib/flow_curve_fit.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/number_forms.h"
#include "platform/unit_factors.h"

namespace vm {
namespace {

constexpr double kAtmospherePsi = 14.7;
constexpr double kInWaterPerInHg = 13.68;
constexpr double kAirDensity = 0.0765;  // lb per cubic foot
constexpr double kRankine = 540;
constexpr double kIdealFlowFactor = 2.214;
constexpr double kRatioCap = 0.25;
constexpr int kMaxPoints = 3;

double ModelBase(double scale, double x) { return scale * (1.91 - 3.4 * x - 0.0121 / x); }

struct MeasuredPoint {
  double coefficient = 0;
  double ratio = 0;        // lift / valve diameter
  double cappedRatio = 0;  // the same, at most 0.25
};

struct SweepResult {
  int best = 0;      // thousandths
  double error = 0;  // mean absolute residual at `best`
};

// One sweep over lo..hi (thousandths) by `step`: the scale whose summed
// residual is smallest in size; the first of equal ones stays.
SweepResult Sweep(const std::vector<MeasuredPoint>& points, int lo, int hi, int step) {
  SweepResult result;
  double bestSum = 100;
  for (int k = lo; k <= hi; k += step) {
    const double scale = k / 1000.0;
    double sum = 0;
    double spread = 0;
    for (const auto& p : points) {
      // A zero lift has no flow area and so no coefficient; skipping it also keeps the model from
      // dividing by a zero ratio.
      if (p.coefficient <= 0) continue;
      const double residual = p.coefficient - FlowCoefModel(scale, p.cappedRatio, p.ratio);
      sum += residual;
      spread += std::abs(residual);
    }
    if (std::abs(sum) < bestSum) {
      bestSum = std::abs(sum);
      result.best = k;
      // Still a sum over the points here; FitCurve divides it by the number of points that
      // counted.
      result.error = spread;
    }
  }
  return result;
}

std::string RatingWord(double meanResidual) {
  if (meanResidual < 0.04) return "Very Well";
  if (meanResidual < 0.06) return "Well";
  if (meanResidual < 0.08) return "OK";
  if (meanResidual < 0.1) return "Poorly";
  return "Very Poorly";
}

}  // namespace

double FlowBenchPressure(double testPressureInWater) {
  // Inches of water become inches of mercury, then psi above the atmosphere: 28 / 13.68 is 2.05
  // inches of mercury.
  return kAtmospherePsi + testPressureInWater / kInWaterPerInHg / units::kInHgPerPsi;
}

FlowPointValue EvaluateFlowPoint(const FlowPoint& point, double pressure, double valveDiameter,
                                 int valveCount) {
  FlowPointValue value;
  const double d = valveDiameter;
  value.area = std::numbers::pi * d * point.lift;
  // The curtain area outgrows the valve area once the lift passes a quarter of the diameter. At
  // diameter 2 and lift 0.6 the curtain is 3.77, so the valve's 3.14 is used.
  if (4 * point.lift > d) value.area = std::numbers::pi / 4 * d * d;
  value.flowPerValve = valveCount != 0 ? point.flow / valveCount : point.flow;
  if (value.area == 0 || pressure <= 0) return value;
  const double r = kAtmospherePsi / pressure;
  const double psi2 = std::pow(r, 1.429) - std::pow(r, 1.714);
  // A bench pressure at or below the atmosphere drives no flow: no
  // coefficient can be measured then.
  if (!(psi2 > 0)) return value;
  // Dividing by 60 gives cubic feet per second, and the density makes that pounds per second, set
  // against the ideal flow through the same area.
  value.coefficient =
      (value.flowPerValve / 60 * kAirDensity) /
      (value.area * kIdealFlowFactor * pressure / std::sqrt(kRankine) * std::sqrt(psi2));
  return value;
}

FlowCurveFit FitCurve(const std::vector<FlowPoint>& points, double pressure, double valveDiameter,
                      int valveCount) {
  FlowCurveFit fit;
  if (valveDiameter <= 0) return fit;
  std::vector<MeasuredPoint> measured;
  int counted = 0;
  for (std::size_t k = 0; k < points.size() && k < kMaxPoints; ++k) {
    MeasuredPoint p;
    p.coefficient = EvaluateFlowPoint(points[k], pressure, valveDiameter, valveCount).coefficient;
    p.ratio = points[k].lift / valveDiameter;
    p.cappedRatio = std::min(p.ratio, kRatioCap);
    if (p.coefficient > 0) ++counted;
    measured.push_back(p);
  }
  // Also guards the division by `counted` below.
  if (counted == 0) return fit;
  SweepResult s = Sweep(measured, 100, 1000, 100);
  // A coarse best of 500 is searched again over 400..600. A best at the edge may move past it:
  // 1000 lets this pass reach 1100 and the next 1110.
  s = Sweep(measured, s.best - 100, s.best + 100, 10);
  s = Sweep(measured, s.best - 10, s.best + 10, 1);
  fit.fitted = true;
  fit.scale = s.best / 1000.0;
  fit.coefficientText = FormatMask(100 * fit.scale, "###.0");
  fit.rating = RatingWord(s.error / counted);
  return fit;
}

double FlowCoefModel(double scale, double cappedRatio, double ratio) {
  const double x = cappedRatio;
  double v = ModelBase(scale, x);
  // At small lifts a small scale is pulled towards the 0.45 curve.
  if (x < kRatioCap && scale < 0.45) v += 4 * (kRatioCap - x) * (ModelBase(0.45, x) - v);
  if (scale > 0.4 && ratio > kRatioCap) {
    // Growth past 1.1 times the scale is halved, then capped at 1.25 times. Scale 0.6 at ratio
    // 0.35 gives 0.78, which is eased to 0.72.
    v = scale * (1 + 15 * (scale - 0.4) * (ratio - kRatioCap));
    if (v > 1.1 * scale) v = 1.1 * scale + (v - 1.1 * scale) / 2;
    if (v > 1.25 * scale) v = 1.25 * scale;
  }
  return std::clamp(v, 0.05, 0.85);
}

}  // namespace vm
