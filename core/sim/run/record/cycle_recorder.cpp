/*
 * Turns the engine's state at one crank step into a row of figures and writes it one step late, so
 * that lifter acceleration and force can first be averaged with their neighbours. FillStep
 * computes the current row; RecordCycleStep then smooths and writes the row before it and shifts
 * the rows kept in the recorder state. Calls must come in crank order, with the step counter back
 * at 0 for each new cycle.
 */
#include "sim/run/record/cycle_recorder.h"

#include <cmath>

#include "platform/guarded.h"
#include "platform/unit_factors.h"

namespace vm {
namespace {

constexpr double kRecorderPi = 3.1416;

// Lift table entry, or nothing when the index is outside the table.
bool Lift(std::span<const float> table, int index, double& out) {
  if (index < 0 || index >= static_cast<int>(table.size())) return false;
  out = table[index];
  return true;
}

struct ValveSide {
  int closeAngle;
  int liftIndex;
  std::span<const float> table;
  double rocker, position, area, force;
};

bool ValveShut(const CycleStepInputs& in, const ValveSide& v) {
  // The valve counts as shut one table entry early: from 598 for a close angle of 600 at 2 degrees
  // per entry. Passing this test also means an index of at least 2, so FillValve's i - 2 is not
  // negative.
  return in.CrankAngle >= v.closeAngle - in.CrankDegreesPerEntry || v.liftIndex <= 1;
}

// Fills the six valve fields starting at `first` (lift, lifter velocity,
// lifter acceleration, actual lift, flow area, lifter force). Returns the
// shut state. With `zeroMotion` the velocity and acceleration are 0.
void FillValve(const CycleStepInputs& in, const ValveSide& v, std::array<double, 31>& s, int first,
               bool zeroMotion) {
  if (ValveShut(in, v)) {
    for (int k = 0; k < 6; ++k) s[first + k] = 0;
    return;
  }
  const int i = v.liftIndex;
  const double deg = in.CrankDegreesPerEntry;
  double now = 0, before = 0, earlier = 0;
  Lift(v.table, i - 1, s[first]);
  // Differences centre on entry i - 1, the one recorded as lift. Lifts of 0.100 and 0.103 at i - 2
  // and i, with 2 degrees per entry and a rocker ratio of 1.5, give 1000 x 0.003 / 2 / 1.5 = 1.
  // Past the table's end the fields keep the last step's values.
  if (Lift(v.table, i, now) && Lift(v.table, i - 2, earlier)) {
    GuardedAssign(s[first + 1], [&] { return 1000 * (now - earlier) / deg / v.rocker; });
    if (Lift(v.table, i - 1, before))
      GuardedAssign(s[first + 2],
                    [&] { return 4000 * (earlier - 2 * before + now) / (deg * deg) / v.rocker; });
  }
  if (zeroMotion) {
    s[first + 1] = 0;
    s[first + 2] = 0;
  }
  s[first + 3] = v.position;
  s[first + 4] = v.area;
  s[first + 5] = v.force;
}

void FillStep(const CycleStepInputs& in, const CycleRecorderState& state,
              std::array<double, 31>& s) {
  const double a = in.CrankAngle / 360.0 * 2 * kRecorderPi;
  s[0] = in.StepCylVolume;
  s[1] = in.CrankAngle;
  s[2] = in.CylPressurePsi;
  s[3] = in.CylTempRankine - 460;
  s[4] = in.IntakeVelocityScale * in.IntakeNodeVelocity;
  s[5] = in.ExhaustVelocityScale * in.ExhaustNodeVelocity;
  FillValve(in,
            {in.IntakeCloseAngle, in.IntakeLiftIndex, in.IntakeLiftTable, in.IntakeRockerRatio,
             in.IntakeValvePosition, in.IntakeStepFlowArea, in.IntakeLifterForce},
            s, 6, false);
  FillValve(in,
            {in.ExhaustCloseAngle, in.ExhaustLiftIndex, in.ExhaustLiftTable, in.ExhaustRockerRatio,
             in.ExhaustValvePosition, in.ExhaustStepFlowArea, in.ExhaustLifterForce},
            s, 12, state.CycleStepCounter == 0);
  s[18] = in.IntakePortPressure * units::kPsiPerDyn;
  s[19] = in.ExhaustPortPressure * units::kPsiPerDyn;
  s[20] = (std::sin(2 * a) * in.HalfCrankRodRatio + std::sin(a)) * in.PistonVelocityScale;
  s[21] = (std::cos(2 * a) * in.CrankRodRatio + std::cos(a)) * in.PistonAccelScale;
  // The atan form is the arcsine of q, the sine of the rod's angle: stroke 3 and rod 6 at 90
  // degrees give q = 0.25.
  GuardedAssign(s[22], [&] {
    double q = std::sin(a) * (in.StrokeInches / 2) / in.RodLengthInches;
    double b = std::atan(q / std::sqrt(1 - q * q));
    return std::tan(b) * in.PistonArea * (in.CylPressurePsi - in.BaroPressurePsi);
  });
  if (in.CycleChannelChoice == 1)
    s[23] = in.HeatReleased * units::kBtuPerErg;
  else
    s[23] = in.FuelInjected != 0 ? 0 : in.CarbSignal * 27.74;
  GuardedAssign(s[24], [&] { return (in.StepCylVolume - in.ClearanceVolume) / in.PistonArea; });
  s[25] = (in.StepCylVolume - in.PrevStepCylVolume) * (in.CylPressurePsi - in.BaroPressurePsi) *
          in.GasTorqueFactor;
  s[26] = in.WallHeatRate * units::kBtuPerErg;
  s[27] = in.StepCylVolume;
}

void CopyToBuffer(const std::array<double, 31>& values, CycleRecord& buffer) {
  for (int k = 0; k <= 27; ++k) {
    float f = static_cast<float>(values[k]);
    // A value that is not finite leaves the field as the buffer last held it.
    if (std::isfinite(f)) buffer[k] = f;
  }
}

}  // namespace

void RecordCycleStep(const CycleStepInputs& in, CycleRecorderState& state, CycleDataFile& file,
                     const std::function<void()>& drawStep) {
  const int c = state.CycleStepCounter;
  const long n = in.RpmPointCount;
  FillStep(in, state, state.StepValuesCurrent);

  if (c >= 1) {
    auto smooth = [&](int k) {
      state.StepValuesPrevious[k] =
          0.333 *
          (state.StepValuesCurrent[k] + state.StepValuesPrevious[k] + state.StepValuesEarlier[k]);
    };
    const ValveSide intake{in.IntakeCloseAngle, in.IntakeLiftIndex, {}, 0, 0, 0, 0};
    const ValveSide exhaust{in.ExhaustCloseAngle, in.ExhaustLiftIndex, {}, 0, 0, 0, 0};
    // Averaging needs two earlier steps of this cycle, so step 0 is written as computed.
    if (c >= 2 && !ValveShut(in, intake)) {
      smooth(8);
      smooth(11);
    }
    if (c >= 2 && !ValveShut(in, exhaust)) {
      smooth(14);
      smooth(17);
    }
    CopyToBuffer(state.StepValuesPrevious, state.buffer);
    // This is step c - 1: point 1 at c = 1 gives record 2, right after the RPM list.
    file.Write(180 * n + c - 179, state.buffer);
  }
  // No later call in this cycle would write the last step, so it goes out now, unsmoothed; for
  // point 1 that is record 181.
  if (c == 179) {
    CopyToBuffer(state.StepValuesCurrent, state.buffer);
    file.Write(180 * n + c - 178, state.buffer);
  }
  // Must come before Previous is overwritten; Earlier thus holds values already averaged.
  state.StepValuesEarlier = state.StepValuesPrevious;
  state.StepValuesPrevious = state.StepValuesCurrent;
  if (drawStep) drawStep();
  state.CycleStepCounter += 1;
}

}  // namespace vm
