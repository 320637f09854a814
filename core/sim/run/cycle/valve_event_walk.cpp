/*
 * Adds one open crank step to a valve's running sums and, with the step before, interpolates where
 * the lift crosses each checking lift.
 */
#include "sim/run/cycle/valve_event_walk.h"

#include "sim/models/model_math.h"

namespace vm {

void NoteOpenStep(ValveEventWalk& walk, double CrankAngle, double CrankStep, double Lift,
                  double Flow, const std::array<double, 2>& CheckingLifts, double CentreAngle,
                  bool CountAtCheck) {
  walk.LiftSum += Lift;
  walk.FlowSum += Flow;
  const double advertised = CheckingLifts[0];
  if (Lift > advertised || (CountAtCheck && Lift == advertised)) walk.StepsAboveCheck += 1;

  const bool pastCentre = CrankAngle > CentreAngle;
  for (int k = 0; k < 2; ++k) {
    const double h = CheckingLifts[k];
    if (walk.OpenAngle[k] == 0) {
      // Lift 0.06 after 0.04, with h 0.05 and a 4 degree step ending at 100, gives 100 - 4 * 0.01
      // / 0.02 = 98.
      if (Lift >= h)
        walk.OpenAngle[k] =
            CrankAngle - CrankStep * CheckedDiv(Lift - h, Lift - walk.LastLiftBelow[k]);
      else
        walk.LastLiftBelow[k] = Lift;
    }
    if (pastCentre && walk.CloseAngle[k] == 0 && Lift < h)
      walk.CloseAngle[k] = CrankAngle - CrankStep * CheckedDiv(h - Lift, walk.LastOpenLift - Lift);
  }
  // Stored after the loop, so the closing interpolation still sees the previous step's lift.
  if (pastCentre) {
    walk.LastOpenLift = Lift;
    walk.LastOpenAngle = CrankAngle;
  }
}

}  // namespace vm
