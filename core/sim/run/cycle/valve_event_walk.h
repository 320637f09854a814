#pragma once
// One valve's way through its lift table over a cycle: the sums of lift
// and flow area, and the crank angles at which the valve passes the two
// checking lifts on opening and on closing (the advertised events and the
// events at 0.200 in of tappet lift), found by straight-line interpolation
// between the crank steps on either side.
#include <array>

namespace vm {

struct ValveEventWalk {
  int LiftIndex = 1;  // entry of the lift table at this crank step
  // Sums over the open steps of the cycle: table lift, table flow area, and
  // the steps above the first checking lift (at or above it for the intake).
  double LiftSum = 0;
  double FlowSum = 0;
  int StepsAboveCheck = 0;
  // Crossings of checking lift k (0 the advertised lift, 1 the lift at
  // 0.200 in); 0 = not found yet.
  std::array<double, 2> OpenAngle{};
  std::array<double, 2> CloseAngle{};
  std::array<double, 2> LastLiftBelow{};  // the last lift below the checking lift while opening
  // The last step seen past the lobe centre: its lift and crank angle.
  double LastOpenLift = 0;
  double LastOpenAngle = 0;
  // The flow area the cylinder model uses at each open step (after the
  // valve-train dynamics), summed over the cycle, and its step count.
  double FlowAreaSum = 0;
  int FlowAreaSteps = 0;
};

// Notes one open step at `CrankAngle` with table lift `Lift` and table flow
// area `Flow`: the sums, and the crossings of both checking lifts. Closing
// crossings are looked for only once the crank is past `CentreAngle`, the
// lobe centre in the cycle. `CountAtCheck`: a lift equal to the first
// checking lift counts as above it.
void NoteOpenStep(ValveEventWalk& walk, double CrankAngle, double CrankStep, double Lift,
                  double Flow, const std::array<double, 2>& CheckingLifts, double CentreAngle,
                  bool CountAtCheck);

}  // namespace vm
