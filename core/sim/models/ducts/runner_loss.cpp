/*
 * Splits a runner's loss coefficient into smooth-pipe wall friction and a remainder at the port
 * end, sizes the wall area on which that remainder acts, and gathers the port speed it is
 * linearised about. NotePortFlow adds up signed travel and time, which StartPortFlowCycle turns
 * into a mean speed and clears, so the latter belongs between one cycle's last sub-step and the
 * next one's first.
 */
#include "sim/models/ducts/runner_loss.h"

#include <algorithm>
#include <cmath>

#include "sim/models/model_math.h"

namespace vm {

double PortEndLossArea(const DuctMeshes& s, int d) {
  const int n = s.DuctCellCount[d];
  if (n < 2 || n > kMaxDuctCells) return 0;
  const double e = s.DuctFrictionExponent;
  const auto meanSpeed = [&](int i) {
    // Speed for a unit volume flow; only ratios of it are used, so the flow cancels out.
    return 0.5 * (1 / double{s.DuctNodeArea(i, d)} + 1 / double{s.DuctNodeArea(i + 1, d)});
  };
  const double portSpeed = meanSpeed(1);
  const double portDiameter = s.DuctCellDiameter(1, d);
  const auto shareOf = [&](int i) {
    // Past the last cell the share is 0, so the open-end node sums cell n alone.
    if (i > n) return 0.0;
    return std::pow(meanSpeed(i) / portSpeed, 2 + e) *
           std::pow(s.DuctCellDiameter(i, d) / portDiameter, e);
  };
  const auto wallOf = [&](int i) { return i > n ? 0.0 : double{s.DuctCellWallArea(i, d)}; };
  double lossPerShear = 0;
  double length = 0, diameterLength = 0;
  for (int j = 2; j <= n + 1; ++j) {
    const double share = j == n + 1 ? 0.5 : 1;
    lossPerShear += share * (wallOf(j - 1) + wallOf(j)) / 4 * (shareOf(j - 1) + shareOf(j)) /
                    s.DuctNodeArea(j, d);
  }
  // The counted part is 12 D / L, at most 1: D = 4 and L = 60 give 0.8.
  for (int i = 1; i <= n; ++i) {
    length += s.DuctCellLength(i, d);
    diameterLength += s.DuctCellLength(i, d) * s.DuctCellDiameter(i, d);
  }
  // The mean diameter is diameterLength / length.
  const double counted = std::min(1.0, kLossDiameters * diameterLength / (length * length));
  return Finite(kLumpedLossFactor * counted * double{s.DuctNodeArea(2, d)} * lossPerShear);
}

void SetRunnerLoss(DuctMeshes& s, int d, double LossCoeff) {
  s.DuctFrictionCoeff[d] = kSmoothPipeFriction;
  s.DuctPortEndLossCoeff[d] = ToSingle(std::max(LossCoeff - kSmoothPipeFriction, 0.0));
}

void NotePortFlow(DuctMeshes& s, int d, double dt) {
  // Signed, so back flow takes travel away and the later mean is that of the net flow.
  const double speed = 0.5 * (double{s.DuctNodeVelocity(1, d)} + s.DuctNodeVelocity(2, d));
  s.DuctPortOpenTravel[d] += speed * dt;
  s.DuctPortOpenTime[d] += dt;
}

void StartPortFlowCycle(DuctMeshes& s, int d) {
  if (s.DuctPortOpenTime[d] > 0)
    s.DuctPortOpenSpeed[d] = ToSingle(std::fabs(s.DuctPortOpenTravel[d] / s.DuctPortOpenTime[d]));
  s.DuctPortOpenTravel[d] = 0;
  s.DuctPortOpenTime[d] = 0;
}

}  // namespace vm
