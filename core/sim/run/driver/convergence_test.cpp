#include "sim/run/driver/convergence_test.h"

#include <cmath>

#include "platform/number_forms.h"
#include "sim/models/model_math.h"

namespace vm {
namespace {

// The fixed band within which an air mass counts as the one two cycles
// back: an oscillation between two values, not a drift.
constexpr double kOscillationBand = 0.005;

double Deviation(double a, double b) { return std::fabs(1 - CheckedDiv(a, b)); }

void ShiftWork(ConvergenceState& s, const RepeatabilitySettings& settings, double cycleWork) {
  s.Work3 = s.Work2;
  s.Work2 = s.Work1;
  s.Work1 = cycleWork;
  // Standard repeatability compares the work with the last two cycles only.
  if (settings.Level == 0) s.Work3 = s.Work1;
}

// Moves on to the next cycle from the air mass now in x.
CycleVerdict Repeat(ConvergenceState& s, const RepeatabilitySettings& settings, double cycleWork) {
  s.AirMass2 = s.AirMass1;
  s.AirMass1 = s.AirMass;
  s.CycleCount += 1;
  ShiftWork(s, settings, cycleWork);
  return CycleVerdict::Repeat;
}

void AverageWork(const ConvergenceState& s, const RepeatabilitySettings& settings,
                 double& cycleWork) {
  switch (settings.Level) {
    case 0:
      cycleWork = (s.Work1 + cycleWork) / 2;
      break;
    case 1:
      cycleWork = (s.Work2 + s.Work1 + cycleWork) / 3;
      break;
    default:
      cycleWork = (s.Work3 + s.Work2 + s.Work1 + cycleWork) / 4;
      break;
  }
}

}  // namespace

RepeatabilitySettings RepeatabilityFor(int CalcRepeatability) {
  switch (CalcRepeatability) {
    case 0:
      return {0, 0.005, 13, 1};
    case 1:
      return {1, 0.004, 23, 0.75};
    default:
      return {2, 0.003, 33, 0.5};
  }
}

void ResetConvergence(ConvergenceState& state) {
  const double x = state.AirMass;
  state = ConvergenceState{};
  state.AirMass = x;  // the estimate the point starts from
}

CycleVerdict TestConvergence(ConvergenceState& s, const RepeatabilitySettings& settings,
                             double& cycleWork) {
  const double tolerance = settings.ConvergenceTolerance;
  const int n = s.CycleCount;
  s.TrappedAirMass = s.AirMass;
  if (n < 2) {
    ShiftWork(s, settings, cycleWork);
  } else {
    s.StepLimit = 0.1 * s.AirMass;
    if (n > 2) s.StepLimit *= 0.5;
    const double change = s.AirMass - s.AirMass1;
    s.Direction = change > 0 ? 1 : change < 0 ? -1 : 0;
    if (n > 2 && n < settings.MaxCycles && Deviation(s.AirMass, s.AirMass2) < kOscillationBand &&
        Deviation(s.AirMass, s.AirMass1) > tolerance) {
      // Swinging between two values: settle on their mean.
      s.AirMass = (s.AirMass + s.AirMass1) / 2;
      return Repeat(s, settings, cycleWork);
    }
    if (std::fabs(change) > s.StepLimit) s.AirMass = s.AirMass1 + s.Direction * s.StepLimit;
  }

  // The first cycle of a point has nothing to compare with.
  if (Deviation(s.AirMass, s.AirMass1) > tolerance && s.AirMass1 < 0)
    return Repeat(s, settings, cycleWork);

  if (s.CycleCount > settings.MaxCycles) {
    s.PointCalcError = Deviation(s.AirMass, s.AirMass1) * 100 / 2 + 0.5;
    s.AirMass = 0.5 * (s.AirMass + s.AirMass1);
    AverageWork(s, settings, cycleWork);
    return CycleVerdict::GaveUp;
  }

  // Every comparison is made, so a zero work in the history faults here
  // whichever comparison would have decided.
  const bool unsettled = (Deviation(s.AirMass, s.AirMass1) > tolerance) |
                         (Deviation(s.AirMass, s.AirMass2) > tolerance) | (s.CycleCount < 2) |
                         (Deviation(cycleWork, s.Work1) > tolerance) |
                         (Deviation(cycleWork, s.Work2) > tolerance) |
                         (Deviation(cycleWork, s.Work3) > tolerance);
  if (unsettled) {
    // Late in a stubborn point the air mass may move less per cycle.
    const double slowLimit = 0.3 * s.StepLimit;
    if (s.CycleCount > 9 && std::fabs(s.AirMass - s.AirMass1) > slowLimit)
      s.AirMass = s.AirMass1 + s.Direction * slowLimit;
    return Repeat(s, settings, cycleWork);
  }
  AverageWork(s, settings, cycleWork);
  return CycleVerdict::Converged;
}

void AddChainFailure(std::string& RpmFailureList, int ChainFlag, int rpm) {
  std::string header = "   Ch#" + PlainText(ChainFlag) + ":";
  if (RpmFailureList.find(header) != std::string::npos) header.clear();
  RpmFailureList += header + SignedText(rpm) + ",";
}

}  // namespace vm
