/*
 * Derives gas properties from pressure and temperature by the ideal-gas relations, for each duct's
 * start state and for each mesh cell, where the sound speeds also yield the time-step limit.
 */
#include "sim/models/duct_start_state.h"

#include "sim/models/model_math.h"

namespace vm {

void SetDuctEndState(DuctMeshes& s) {
  for (int d = kIntakeDuct; d <= kExhaustDuct; ++d) {
    const double temp = s.DuctStartTemp[d];
    const double pressure = s.DuctStartPressure[d];
    s.DuctStartGamma[d] = GetGamma(temp, d - 1);
    s.DuctStartDensity[d] = ToSingle(CheckedDiv(pressure, s.DuctGasConstant[d] * temp));
    // Uses the density stored just above, so the order matters.
    s.DuctStartEnergy[d] =
        ToSingle(CheckedDiv(pressure, s.DuctStartDensity[d] * (s.DuctStartGamma[d] - 1)));
  }
}

void CalcSoundSpeedAndStepLimit(DuctMeshes& s, double& Limit) {
  // Without a positive factor, Limit keeps the caller's value.
  const bool limited = s.CourantFactor > 0;
  double least = 1e20;
  for (int d = kIntakeDuct; d <= kExhaustDuct; ++d) {
    const int n = s.DuctCellCount[d];
    // The loop reads velocity node n + 1, one past the last cell.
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
        // Holds the smallest squared crossing time, so one root after the loops is enough.
        least = GetMinVar(CheckedDiv(length * length, ubar * ubar + a2), least);
      }
    }
    if (n >= 1) soundSpeed[n + 1] = soundSpeed[n];
  }
  if (limited) Limit = s.CourantFactor * CheckedSqrt(least);
}

}  // namespace vm
