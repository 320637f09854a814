#include "sim/models/induction/intake_tuning.h"

#include <algorithm>
#include <cmath>

namespace vm {
namespace {

bool EstimateApplies(const IntakeTuningInputs& in) {
  if (in.InductionCode != "N" || in.ManifoldCode > 5 || in.CylinderCount == 1) return false;
  bool splitPlenum = in.ManifoldCode == 1 || in.ManifoldCode == 5;
  if (!splitPlenum) return in.CylinderCount <= 4;
  double n = in.CylinderCount;
  return n != 3 && n != 5 && n != 7 && n != 9 && n <= 10;
}

}  // namespace

void EstimateIntakeTuning(const IntakeTuningInputs& in, IntakeTuning& out) {
  out.TuningStartRpm = 99999;
  double bestRpm = 0;
  double bestMismatch = 1000000;
  double carbLength = in.CarbLength;
  double carbArea = in.CarbFlowArea;
  double area = 0;
  double volume = 0;
  const double c = 13800;  // speed of sound, in/s
  if (EstimateApplies(in)) {
    if (in.ManifoldCode == 1) {
      if (carbLength < 6) carbLength = 0.5 * carbLength + 3;
      carbArea *= 0.85;
    }
    // The split designs feed each half of the engine from half the plenum.
    bool splitPlenum = in.ManifoldCode == 1 || in.ManifoldCode == 5;
    area = splitPlenum ? carbArea / 2 : carbArea;
    volume = splitPlenum ? in.PlenumVolume / 2 : in.PlenumVolume;
    // The passage's gas column (area A, length Lc) on the plenum's spring
    // (volume V) rings where A / tan(Lc w / c) = V w / c (w in rad/s, c the
    // speed of sound): Helmholtz's resonator with the column's length taken
    // whole. The runners' own waves, which the intake duct carries, are not
    // added here a second time.
    double k1 = area;
    double k2 = carbLength / c;
    double k3 = volume / c;
    for (double rpm = 25; rpm <= 30000; rpm += 25) {
      double w = rpm * 6.2832 / 60;
      double left = k1 / std::tan(k2 * w);
      double right = k3 * w;
      double mismatch = std::abs(left - right);
      if (mismatch > bestMismatch) break;
      if (mismatch < bestMismatch) {
        bestMismatch = mismatch;
        bestRpm = rpm;
      }
    }
  }
  out.TuningPeakRpm = bestRpm / 2.4;
  if (!(out.TuningPeakRpm > 0)) {
    out.TuningEndRpm = 0;
    return;
  }
  out.TuningPeakRpm = 2.1 * out.TuningPeakRpm / (2.789 - (in.IntakeCloseAngle - 540) * 0.00877);

  double engineVolume = in.CylinderDisplacement * in.CylinderCount;
  double plenumRatio = volume / engineVolume;
  if (plenumRatio < 0.75) plenumRatio = 0.75 - 0.3 * (0.75 - plenumRatio);
  double carbRatio = (area * carbLength) / engineVolume;
  double amp = 0.7 + 0.4 * carbRatio;
  if (amp > 2)
    amp = 2 + 0.2 * (amp - 2);
  else if (amp < 0.6)
    amp = 0.6 - 0.5 * (0.6 - amp);
  double u = 1.4 - 0.4 * plenumRatio;
  if (u < 1) u = 1 - 0.4 * (1 - u);
  amp *= u;
  bool heavyRunnerWeight = in.ManifoldCode == 4 || in.ManifoldCode == 5;
  amp *= heavyRunnerWeight ? 0.4 + 0.2 * in.RunnerFlowCoef : 0.2 + 0.13 * in.RunnerFlowCoef;
  out.TuningAmplitude = amp;

  out.TuningHalfWidth = std::clamp(0.5 * (out.TuningPeakRpm - 1000), 600.0, 1500.0);
  out.TuningStartRpm = out.TuningPeakRpm - out.TuningHalfWidth;
  out.TuningEndRpm = out.TuningPeakRpm + 2.667 * out.TuningHalfWidth;
}

}  // namespace vm
