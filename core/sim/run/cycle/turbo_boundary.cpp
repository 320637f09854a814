// The turbocharger's part of the per-cycle boundary update: one balance of
// turbine and compressor, that balance repeated until it stands still, and
// the match of the boost to the air the coming cycle will trap with it.
#include <algorithm>
#include <cmath>

#include "sim/models/model_math.h"
#include "sim/run/cycle/boundary_stages.h"
#include "sim/run/cycle/induction_boundary.h"

namespace vm::boundary {
namespace {

// The turbocharger match: a walk in steps of 5 % of the air, at most 15 of
// them (about twice or half the trapped air), then regula falsi to a
// thousandth of the air.
constexpr double kMatchWalkFactor = 1.05;
constexpr int kMatchWalkSteps = 15;
constexpr int kMatchPasses = 30;
constexpr double kMatchTolerance = 0.001;
// The turbocharger is run again until its efficiency and ratio move by
// less than a ten-thousandth, at most this many times.
constexpr double kTurboStill = 1e-4;
constexpr int kTurboPasses = 50;
// The trapped air's power of the density is measured only from a density
// step of 1 % or more, and kept between these bounds.
constexpr double kLeastDensityStep = 0.01;
constexpr double kLeastTrappingExponent = 0.5;
constexpr double kMostTrappingExponent = 1.5;

// The turbine on the full exhaust flow, the compressor it drives, and, with
// the wastegate open, the turbine again on the share of the exhaust that
// meets the compressor's need. False when no operating point is found.
bool Turbocharger(Update& u) {
  auto& b = u.b;
  auto& sc = u.m.supercharger;
  b.turbine.WastegateState = 0;
  CalcTurbineFlow(sc.Turbine, b.ExhaustTemp, u.backPressure, u.exhaustFlow, 0, b.turbine);
  if (b.turbine.Failure != 0) return false;
  b.ExhaustSidePressure = b.turbine.TurbineInletPressure;
  CompressorInlet(u);
  CalcTurbocharger(sc.Turbo, b.turbine.WastegateState, u.airFlow, u.m.atmosphere.InletAirTemp,
                   b.CompressorInletPressure, b.turbine.TurbinePower,
                   u.m.atmosphere.BaroPressurePsi, b.turbo);
  if (b.turbo.PressureRatio == -99) return false;
  if (b.turbine.WastegateState == 1) {
    CalcTurbineFlow(sc.Turbine, b.ExhaustTemp, u.backPressure, u.exhaustFlow,
                    b.turbo.CompressorPower, b.turbine);
    if (b.turbine.Failure != 0) return false;
    b.ExhaustSidePressure = b.turbine.TurbineInletPressure;
  }
  b.PressureRatio = b.turbo.PressureRatio;
  b.ChargeTemp = b.turbo.OutletTemp;
  b.DrivePower = 0;  // exhaust driven: its cost is in the back pressure
  return true;
}

// What a turbocharged cycle starts from that the turbocharger's solve
// changes: each trial of the match starts from it again.
struct TurboStart {
  TurbinePoint turbine;
  TurboPoint turbo;
  double backPressure;
};

// The exhaust side and the turbocharger for an air estimate, from the state
// the last cycle left.
bool TurboAt(Update& u, const TurboStart& start, double air) {
  u.b.turbine = start.turbine;
  u.b.turbo = start.turbo;
  u.m.start.ExhaustBackPressure = start.backPressure;
  SetAir(u, air);
  ExhaustSide(u);
  return SettleTurbocharger(u);
}

}  // namespace

// The turbocharger, run again from what each run leaves until its
// compressor efficiency and pressure ratio stand still. Each run starts from
// the efficiency the run before settled on, to within a hundredth; run once
// a cycle, the efficiency and with it the boost creep on by up to that
// much a cycle long after the air has settled. The exhaust side is run again
// with it, for the temperature the turbine leaves in the pipe.
bool SettleTurbocharger(Update& u) {
  const auto& turbo = u.b.turbo;
  for (int pass = 1;; ++pass) {
    const double eff = turbo.CompressorEff;
    const double ratio = turbo.PressureRatio;
    if (!Turbocharger(u)) return false;
    const bool still = std::fabs(turbo.CompressorEff - eff) <= kTurboStill * eff &&
                       std::fabs(turbo.PressureRatio - ratio) <= kTurboStill * ratio;
    if (still || pass == kTurboPasses) return true;
    ExhaustSide(u);
  }
}

// The density of the charge the compressor delivers: what the trapped air
// follows.
double DeliveredDensity(const Update& u) {
  const auto& m = u.m;
  const double temp =
      Intercool(u.b.ChargeTemp, m.atmosphere.InletAirTemp, m.supercharger.IntercoolerEffect);
  return CheckedDiv(u.b.CompressorInletPressure * u.b.PressureRatio, temp);
}

// How the trapped air has followed the delivered density over the last two
// cycles of the point, when the density moved enough to tell.
void MeasureTrappingExponent(BoundaryState& b, double trapped) {
  if (trapped > 0 && b.EarlierTrappedAir > 0 && b.EarlierDensity > 0 && b.DeliveredDensity > 0) {
    const double densityStep = std::log(b.DeliveredDensity / b.EarlierDensity);
    if (std::fabs(densityStep) > kLeastDensityStep)
      b.TrappingExponent = std::clamp(std::log(trapped / b.EarlierTrappedAir) / densityStep,
                                      kLeastTrappingExponent, kMostTrappingExponent);
  }
  b.EarlierTrappedAir = trapped;
  b.EarlierDensity = b.DeliveredDensity;
}

// The air the coming cycle will trap with the boost its own exhaust gives.
// Boost and air feed each other: more air drives the turbine harder, and
// more boost traps more air. Near where the boost comes in, each cycle's
// boost, computed from the air of the cycle before, moves the air by nearly
// as much as that air moved the boost, and cycle after cycle the point
// creeps towards its answer too slowly to settle within the cycle limit.
// So the boost is matched before the cycle runs: the trial air is the one
// that comes back to itself when last cycle's trapped air is scaled by the
// density the turbocharger delivers for it against the density that air
// was trapped at, to the power the point's cycles have shown. At a settled
// point that is the trapped air itself, so the answer is unchanged. Without
// a cycle of the point before, or when a trial finds no operating point,
// the estimate stands.
double MatchedTurboAir(Update& u, double estimate, double trapped) {
  const double lastDensity = u.b.DeliveredDensity;
  if (lastDensity <= 0 || trapped <= 0) return estimate;
  const TurboStart start{u.b.turbine, u.b.turbo, u.m.start.ExhaustBackPressure};
  u.trial = true;
  double result = estimate;
  // The gap between the air the delivered density traps and the trial air.
  auto gap = [&](double air, double& g) {
    if (!TurboAt(u, start, air)) return false;
    g = trapped * CheckedPow(DeliveredDensity(u) / lastDensity, u.b.TrappingExponent) - air;
    return true;
  };
  [&] {
    double near = trapped;
    double nearGap = 0;
    if (!gap(near, nearGap) || nearGap == 0) return;
    // Walk the way the gap points until it changes sign; the first change
    // is the match the cycles would creep to.
    const double factor = nearGap > 0 ? kMatchWalkFactor : 1 / kMatchWalkFactor;
    double far = near;
    double farGap = nearGap;
    for (int i = 0; i < kMatchWalkSteps; ++i) {
      far = near * factor;
      if (!gap(far, farGap)) return;
      if (farGap == 0 || (farGap > 0) != (nearGap > 0)) break;
      near = far;
      nearGap = farGap;
    }
    // The walk ended on the match, or found no change of sign: the cycle
    // starts from the walk's end and the next one goes on from there.
    if (farGap == 0 || (farGap > 0) == (nearGap > 0)) {
      result = far;
      return;
    }
    // Regula falsi between the two sides, the stale side's gap halved.
    int stale = 0;
    for (int pass = 0; pass < kMatchPasses; ++pass) {
      const double air = far - farGap * (far - near) / (farGap - nearGap);
      double g = 0;
      if (!gap(air, g)) return;
      result = air;
      if (std::fabs(g) < kMatchTolerance * air) return;
      if ((g > 0) == (farGap > 0)) {
        far = air;
        farGap = g;
        if (stale == -1) nearGap /= 2;
        stale = -1;
      } else {
        near = air;
        nearGap = g;
        if (stale == 1) farGap /= 2;
        stale = 1;
      }
    }
  }();
  u.trial = false;
  u.b.turbine = start.turbine;
  u.b.turbo = start.turbo;
  u.m.start.ExhaustBackPressure = start.backPressure;
  return result;
}

}  // namespace vm::boundary
