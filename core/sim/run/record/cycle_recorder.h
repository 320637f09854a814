#pragma once
// Records the simulated cycle every 4 crank degrees into the cycle-data
// file: one 116-byte record per recorded step, 180 per cycle, each RPM
// point's block rewritten by every cycle so it ends holding the last one.
#include <array>
#include <functional>
#include <span>

#include "sim/run/record/cycle_data_file.h"

namespace vm {

// What the driver knows at a recorded crank step.
struct CycleStepInputs {
  double StepCylVolume = 0;  // cu in
  float CrankAngle = 0;      // deg, 0 = firing TDC
  double CylPressurePsi = 0;
  double CylTempRankine = 0;
  int IntakeCloseAngle = 0;
  int CrankDegreesPerEntry = 2;
  int IntakeLiftIndex = 0;
  std::span<const float> IntakeLiftTable;  // in, entries 0..362
  double IntakeRockerRatio = 1;
  double IntakeValvePosition = 0;  // lift with valve-train dynamics
  double IntakeStepFlowArea = 0;   // sq in
  double IntakeLifterForce = 0;    // lb
  int ExhaustCloseAngle = 0;
  int ExhaustLiftIndex = 0;
  std::span<const float> ExhaustLiftTable;
  double ExhaustRockerRatio = 1;
  double ExhaustValvePosition = 0;
  double ExhaustStepFlowArea = 0;
  double ExhaustLifterForce = 0;
  double PistonVelocityScale = 0;  // ft/min
  double HalfCrankRodRatio = 0;
  double PistonAccelScale = 0;  // g
  double CrankRodRatio = 0;
  double StrokeInches = 0;
  double RodLengthInches = 0;
  double BaroPressurePsi = 0;
  double PistonArea = 0;       // sq in
  double CarbSignal = 0;       // psi
  double ClearanceVolume = 0;  // cu in
  double PrevStepCylVolume = 0;
  int FuelInjected = 0;
  int RpmPointCount = 1;  // current point, counted from 1
  double GasTorqueFactor = 0;
  double WallHeatRate = 0;         // erg/s
  double HeatReleased = 0;         // erg, so far in the cycle
  double IntakePortPressure = 0;   // dyn/cm2, duct 1 cell 1
  double ExhaustPortPressure = 0;  // dyn/cm2, duct 2 cell 1
  double IntakeNodeVelocity = 0;   // cm/s, duct 1 node 1
  double ExhaustNodeVelocity = 0;  // cm/s, duct 2 node 1
  double IntakeVelocityScale = 0;
  double ExhaustVelocityScale = 0;
  int CycleChannelChoice = 0;  // 1: channel 21 is the heat released
  // Read only by the live tuning display, not recorded.
  int ExhaustOpenAngle = 0;  // where the lift tables start
  int IntakeOpenAngle = 0;
  double PointRpm = 0;
  double ExhaustLobeLiftInUse = 0;  // in
  double IntakeLobeLiftInUse = 0;
  float BurnStartAngle = 0;  // deg, cycle frame
  double BurnDuration = 0;   // crank degrees
};

// Values the recorder keeps from call to call for the whole calculation.
struct CycleRecorderState {
  std::array<double, 31> StepValuesCurrent{};
  std::array<double, 31> StepValuesPrevious{};
  std::array<double, 31> StepValuesEarlier{};
  int CycleStepCounter = 0;  // 0..179 over a cycle; the driver zeroes it
  CycleRecord buffer{};      // fields not written keep what it held
};

// One recorded step. A statement that fails (a rocker ratio of 0, an index
// outside a lift table, a failed write) is skipped and the rest goes on;
// nothing is reported. `drawStep`, when given, shows the step live.
void RecordCycleStep(const CycleStepInputs& in, CycleRecorderState& state, CycleDataFile& file,
                     const std::function<void()>& drawStep = {});

}  // namespace vm
