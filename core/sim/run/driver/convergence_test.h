#pragma once
// Deciding when an RPM point's simulated cycles have settled: the fresh air
// trapped per cycle and the cycle's indicated work must both repeat within
// the tolerance of the chosen repeatability, and a point that never settles
// is given up at the cycle limit with a calculation-error figure.
#include <string>

namespace vm {

// What the preference "Calc Repeatability" (0 Standard, 1 Higher, any
// other Highest) asks of a run.
struct RepeatabilitySettings {
  int Level = 0;  // 0, 1 or 2 after folding "any other" into 2
  double ConvergenceTolerance = 0.005;
  int MaxCycles = 13;
  double TimeStepFactor = 1;  // multiplies the duct sub-step time
};

RepeatabilitySettings RepeatabilityFor(int CalcRepeatability);

// The convergence history of one RPM point.
struct ConvergenceState {
  double AirMass = 0;                      // x: air trapped in the cycle just simulated, lb
  double TrappedAirMass = 0;               // that air before any limiting; 0 before a cycle
  double AirMass1 = -1;                    // x of the previous cycle; -1 before there is one
  double AirMass2 = -1;                    // and of the one before
  double Work1 = 0, Work2 = 0, Work3 = 0;  // CycleWork of earlier cycles, newest first
  int CycleCount = 0;                      // n: cycles counted so far at this point
  double StepLimit = 0;                    // largest change of x allowed this cycle
  double Direction = 0;                    // sign of x - x1
  double PointCalcError = 0;               // per cent; 0 while the point converges
};

// A new RPM point: no cycle yet.
void ResetConvergence(ConvergenceState& state);

enum class CycleVerdict {
  Repeat,     // run another cycle from the (damped) air mass now in the state
  Converged,  // the point ends; CycleWork holds the averaged work
  GaveUp,     // the cycle limit was passed; as Converged, with a calculation error
};

// The test after a cycle whose air mass is already in `state.AirMass` and
// whose work is `cycleWork`. Repeat counts the cycle and shifts the work
// history; the two endings average `cycleWork` over the last cycles.
// Division by a zero air mass raises the program's arithmetic fault.
CycleVerdict TestConvergence(ConvergenceState& state, const RepeatabilitySettings& settings,
                             double& cycleWork);

// In a chain run, notes an RPM that was given up for the end-of-run
// message: "   Ch#<step>:" once per chain step, then " <rpm>,".
void AddChainFailure(std::string& RpmFailureList, int ChainFlag, int rpm);

}  // namespace vm
