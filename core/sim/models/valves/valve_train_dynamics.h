#pragma once
// Valve-train dynamics: the valve and lifter as two masses joined by the
// rocker's and the lifter's stiffness, closed by the spring and the gas
// force on the valve head, integrated through each crank step of a valve
// event so that the valve can lag, bounce or leave the cam (valve toss).
// Units: in, in/s, in/s2, lb s2/in, lb, lb/in, psi, in2, s.
#include <cstdint>

namespace vm {

struct EngineData;
struct Preferences;
class CalcErrorLog;

// The constants of one side.
struct ValveTrainInputs {
  double ValveMass = 0;
  double LifterMass = 0;  // reflected to the valve through the rocker ratio
  double RockerStiffness = 0;
  double LifterStiffness = 0;
  double SeatedForce = 0;
  double SpringRate = 0;
};

struct ValveTrainSetup {
  ValveTrainInputs Intake;
  ValveTrainInputs Exhaust;
  int16_t ValveTrainSubstepFactor = 0;  // multiplies the driver's sub-step count
};

// From the valve-train dynamics specs (section 8) and the stiffness
// preferences; once per run (chain step).
void SetValveTrainInputs(const EngineData& engine, const Preferences& prefs,
                         double IntakeRockerRatio, double ExhaustRockerRatio, ValveTrainSetup& out);

// One side's state through a valve event.
struct ValveTrainState {
  double ValveAccel = 0;
  double ValveVelocity = 0;
  double ValvePosition = 0;  // lift off the seat
  double PrevValvePosition = 0;
  double PrevValveVelocity = 0;
  double CamDisplacement = 0;  // cam lift at the valve for the last sub-step
  double LifterPosition = 0;
  double PrevLifterPosition = 0;
  double LifterAccel = 0;
  double LifterVelocity = 0;
  double PrevLifterVelocity = 0;
  double RockerForce = 0;  // never negative
  // Kept by the driver: the flow area the flow model uses at this step
  // (IntakeStepFlowArea / ExhaustStepFlowArea), and the greatest height of
  // the valve above the cam in the event (above 0: valve toss).
  double StepFlowArea = 0;
  double MaxValveAboveCam = 0;
};

// The start of a side's valve event: every state value 0.
void ResetValveTrainDynamics(ValveTrainState& state);

// What the driver hands one crank step of one side.
struct ValveTrainStep {
  double ValveArea = 0;         // valve head area, in2
  double LiftPrev = 0;          // lift table at the previous crank step
  double LiftNow = 0;           // and at this one
  double CylinderPressure = 0;  // psi
  double PortPressure = 0;      // psi behind the valve
  double DampingCoef = 0;
  double FrictionForce = 0;
  double SubstepTime = 0;  // s
  int16_t SubstepCount = 0;
};

// The once-per-run report of a runaway valve (position clamped at 50 in):
// to the calculation error log when WriteErrorLog is 1, else in a message.
struct ValveTossReporting {
  int16_t& ValveTossReported;  // 0 at the start of every run
  int WriteErrorLog;
  CalcErrorLog& Log;
};

// Advances one side through one crank step in SubstepCount sub-steps.
// LifterForce and ClosingForce are those of the last sub-step. A statement
// that faults is skipped and the step goes on.
void StepValveTrainDynamics(const ValveTrainInputs& side, const ValveTrainStep& step,
                            ValveTrainState& state, double& LifterForce, double& ClosingForce,
                            ValveTossReporting report);

}  // namespace vm
