/*
 * Stateless helpers for the crank step: BeginCrankStep reads its tables at the folded angle,
 * shortens the duct step by the factor, then counts the sub-steps with that shortened step.
 */
#include "sim/run/cycle/crank_step_math.h"

#include <cmath>

#include "sim/models/model_math.h"

namespace vm {

int TableAngle(double CrankAngle) {
  double a = CrankAngle;
  if (CrankAngle > 720)
    a = CrankAngle - 720;
  else if (CrankAngle > 540)
    a = 720 - CrankAngle;
  else if (CrankAngle > 360)
    a = CrankAngle - 360;
  else if (CrankAngle > 180)
    a = 360 - CrankAngle;
  return ToInt16Checked(a);
}

double StepTimeFactor(double CrankAngle, int IntakeOpenAngle, int ExhaustCloseAngle,
                      double OverlapFactor) {
  // The strict bounds keep both divisors below above zero.
  if (IntakeOpenAngle < CrankAngle && CrankAngle < ExhaustCloseAngle) {
    // Both valves open: the cylinder couples both ducts and the flows reverse.
    if (CrankAngle <= 360)
      return 1 - OverlapFactor * CheckedDiv(CrankAngle - IntakeOpenAngle, 360 - IntakeOpenAngle);
    return 1 - OverlapFactor * CheckedDiv(ExhaustCloseAngle - CrankAngle, ExhaustCloseAngle - 360);
  }
  // Around firing the pressure rises fastest.
  if (CrankAngle >= 640 && CrankAngle <= 800) {
    // At 700 degrees this gives 1 - 0.009 * 60 = 0.46.
    if (CrankAngle <= 720) return 1 - 0.009 * (CrankAngle - 640);
    return 1 - 0.009 * (800 - CrankAngle);
  }
  return 1;
}

int SubStepsToCatchUp(double NominalTimeInCycle, double SimTimeInCycle, double TimeStep) {
  // A gap of 2.5 steps gives 3, and a gap of exactly 2 also gives 3, so the last sub-step can end
  // a full step past nominal.
  const double count = std::floor(CheckedDiv(NominalTimeInCycle - SimTimeInCycle, TimeStep) + 1);
  return ToInt16Checked(count);
}

}  // namespace vm
