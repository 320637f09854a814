/*
 * Derives the gas state at the ducts' open ends from pressure and temperature, and the cells'
 * sound speeds together with the explicit scheme's step limit. The second job is first tried in a
 * pass without per-operation checks, which works in local arrays and stores its results only when
 * every test held. If that pass declines, or statement-by-statement running is asked for, a
 * checked loop does the same arithmetic and raises the fault where it occurs.
 */
#include "sim/models/ducts/duct_start_state.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>

#include "platform/guarded.h"
#include "sim/models/ducts/cell_loops.h"
#include "sim/models/model_math.h"

namespace vm {

void SetDuctEndState(DuctMeshes& s) {
  for (int d = kIntakeDuct; d <= kExhaustDuct; ++d) {
    const double temp = s.DuctStartTemp[d];
    const double pressure = s.DuctStartPressure[d];
    s.DuctStartGamma[d] = GetGamma(temp, d - 1);
    // Ideal-gas density p / (R T): 1e6 dyn/cm2 at 300 K with R = 2.872e6 gives about 0.00116
    // g/cm3. The energy below divides by this stored single-precision value, so the density must
    // come first.
    s.DuctStartDensity[d] = ToSingle(CheckedDiv(pressure, s.DuctGasConstant[d] * temp));
    s.DuctStartEnergy[d] =
        ToSingle(CheckedDiv(pressure, s.DuctStartDensity[d] * (s.DuctStartGamma[d] - 1)));
  }
}

namespace {

// The sound speeds and the step limit without a check on each operation:
// false, with nothing stored, when any operation of the checked loop below
// would have faulted, so that the checked loop runs and reports it. The
// arithmetic is the checked loop's, operation for operation.
VM_CELL_LOOPS bool PlainSoundSpeedAndStepLimit(DuctMeshes& s, double& Limit) {
  const bool limited = s.CourantFactor > 0;
  double least = 1e20;
  bool sound = true;
  std::array<DuctWorkArray, 3> gammas, speeds;
  for (int d = kIntakeDuct; d <= kExhaustDuct; ++d) {
    const int n = s.DuctCellCount[d];
    // Node N + 1 is read and written below, so its entry must fit the array; returning false
    // leaves the fault to CheckedIndex.
    if (n + 1 < 0 || n + 1 >= kDuctArraySize) return false;
    const float* u = s.DuctNodeVelocity.Duct(d);
    for (int i = 1; i <= n; ++i) {
      const double gamma = GetGamma(s.DuctCellTemp(i, d), d - 1);
      sound &= std::fabs(gamma) < static_cast<double>(FLT_MAX);
      gammas[d][i] = static_cast<float>(gamma);
      const double density = s.DuctCellDensity(i, d);
      const double a2Exact = double{s.DuctCellPressure(i, d)} * gammas[d][i] / density;
      sound &= density != 0 && std::fabs(a2Exact) < static_cast<double>(FLT_MAX) && a2Exact >= 0;
      const float a2 = static_cast<float>(a2Exact);
      speeds[d][i] = static_cast<float>(std::sqrt(double{a2}));
      if (limited) {
        const double ubar = (double{u[i + 1]} + u[i]) / 2;
        const double length = s.DuctCellLength(i, d);
        const double denominator = ubar * ubar + a2;
        // Squared transit time, so one root at the end suffices: 3 cm at rest with a = 35000 cm/s
        // gives 7.35e-9, hence 8.57e-5 s, or 3.43e-5 s after a CourantFactor of 0.4.
        const double ratio = length * length / denominator;
        sound &= denominator != 0 && std::isfinite(ratio);
        least = GetMinVar(ratio, least);
      }
    }
  }
  // Written as a negated comparison so that a NaN is turned down too.
  if (!sound || !(least >= 0)) return false;
  for (int d = kIntakeDuct; d <= kExhaustDuct; ++d) {
    const int n = s.DuctCellCount[d];
    std::copy_n(gammas[d].begin() + 1, n, s.DuctCellGamma.Duct(d) + 1);
    std::copy_n(speeds[d].begin() + 1, n, s.DuctCellSoundSpeed.Duct(d) + 1);
    if (n >= 1) s.DuctCellSoundSpeed(n + 1, d) = speeds[d][n];
  }
  if (limited) Limit = s.CourantFactor * std::sqrt(least);
  return true;
}

}  // namespace

void CalcSoundSpeedAndStepLimit(DuctMeshes& s, double& Limit) {
  // Unlike the plain pass, the loop below stores as it goes: a fault leaves earlier cells
  // refreshed but Limit untouched.
  if (!AlwaysStatementByStatement() && PlainSoundSpeedAndStepLimit(s, Limit)) return;
  const bool limited = s.CourantFactor > 0;
  double least = 1e20;
  for (int d = kIntakeDuct; d <= kExhaustDuct; ++d) {
    const int n = s.DuctCellCount[d];
    CheckedIndex(n + 1, kDuctArraySize);
    float* gamma = s.DuctCellGamma.Duct(d);
    float* soundSpeed = s.DuctCellSoundSpeed.Duct(d);
    const float* u = s.DuctNodeVelocity.Duct(d);
    for (int i = 1; i <= n; ++i) {
      gamma[i] = ToSingle(GetGamma(s.DuctCellTemp(i, d), d - 1));
      const float a2 = ToSingle(
          CheckedDiv(double{s.DuctCellPressure(i, d)} * gamma[i], s.DuctCellDensity(i, d)));
      soundSpeed[i] = ToSingle(CheckedSqrt(a2));
      if (limited) {
        const double ubar = (double{u[i + 1]} + u[i]) / 2;
        const double length = s.DuctCellLength(i, d);
        least = GetMinVar(CheckedDiv(length * length, ubar * ubar + a2), least);
      }
    }
    if (n >= 1) soundSpeed[n + 1] = soundSpeed[n];
  }
  if (limited) Limit = s.CourantFactor * CheckedSqrt(least);
}

}  // namespace vm
