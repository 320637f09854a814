#include "sim/models/valves/valve_train_dynamics.h"

#include <cmath>
#include <initializer_list>

#include "engine/engine_data.h"
#include "engine/spec_slots.h"
#include "settings/preferences.h"
#include "filelib/calc_error_log.h"
#include "sim/models/checked_int.h"
#include "sim/models/model_math.h"

namespace vm {
namespace {

// Items of the valve-train dynamics section: the exhaust side's follow the
// intake side's 7 items on.
constexpr int kValveTrainType = 0;
constexpr int kValveMass = 1;
constexpr int kRockerStiffness = 2;
constexpr int kLifterMass = 3;
constexpr int kSpringRate = 5;
constexpr int kSeatedForce = 6;
constexpr int kExhaustOffset = 7;

// A stiffness preference: list index 0, 1, 2 ... gives 1, 1.5, 2 ...
double StiffnessFactor(int index) {
  double factor = index * 0.5 + 1;
  return factor < 1 || factor > 7 ? 1 : factor;
}

// Grams to lb s2/in, in the program's own order of operations.
double MassOfGrams(double grams) { return grams / 32.2 / 12 * 0.002205; }

void SetSide(const EngineData& engine, int offset, double rockerRatio, double ohcFactor,
             double lifterFactor, ValveTrainInputs& side) {
  auto spec = [&](int item) {
    return LeadingNumber(engine.Item(kValveTrainDynamics, offset + item));
  };
  side.ValveMass = MassOfGrams(spec(kValveMass));
  side.RockerStiffness = spec(kRockerStiffness);
  side.LifterMass =
      CheckedDiv(0.002205 * (spec(kLifterMass) / 32.2 / 12), rockerRatio * rockerRatio);
  int type = CheckedWhole(std::trunc(spec(kValveTrainType)));
  if (type == 1) {  // overhead cam: no push rod, a light follower
    side.RockerStiffness = ohcFactor * 300000;
    side.LifterMass = 0.1 * side.ValveMass;
  } else if (type == 2 || type == 3) {
    side.LifterMass *= 0.5;
  }
  side.LifterStiffness = lifterFactor * 100000;
  side.SeatedForce = spec(kSeatedForce);
  side.SpringRate = spec(kSpringRate);
}

double Sign(double x) { return x > 0 ? 1 : x < 0 ? -1 : 0; }

}  // namespace

void SetValveTrainInputs(const EngineData& engine, const Preferences& prefs,
                         double IntakeRockerRatio, double ExhaustRockerRatio,
                         ValveTrainSetup& out) {
  double ohcFactor = StiffnessFactor(prefs.Prefs[kPrefOhcRockerStiffnessFactor]);
  double lifterFactor = StiffnessFactor(prefs.Prefs[kPrefLifterStiffnessFactor]);
  out.ValveTrainSubstepFactor = 10;
  SetSide(engine, 0, IntakeRockerRatio, ohcFactor, lifterFactor, out.Intake);
  SetSide(engine, kExhaustOffset, ExhaustRockerRatio, ohcFactor, lifterFactor, out.Exhaust);
}

void ResetValveTrainDynamics(ValveTrainState& state) { state = ValveTrainState{}; }

namespace {

// The sub-steps of one crank step. Guarded, a statement that faults is
// skipped and a runaway valve is reported; plain, the statements run
// unchecked and a runaway valve gives up (false) so that the guarded run
// can report it.
template <bool kGuarded>
bool RunSubsteps(const ValveTrainInputs& side, const ValveTrainStep& step, ValveTrainState& s,
                 double& LifterForce, double& ClosingForce, ValveTossReporting& report) {
  auto set = [](double& target, auto&& compute) {
    if constexpr (kGuarded) {
      GuardedAssign(target, compute);
    } else {
      target = compute();
    }
  };
  auto div = [](double numerator, double denominator) {
    if constexpr (kGuarded) {
      return CheckedDiv(numerator, denominator);
    } else {
      return numerator / denominator;
    }
  };
  const double dt = step.SubstepTime;
  for (int i = 1; i <= step.SubstepCount; ++i) {
    set(s.CamDisplacement,
        [&] { return step.LiftPrev + (step.LiftNow - step.LiftPrev) * i / step.SubstepCount; });
    // Forces are positive in the closing direction of the valve.
    set(ClosingForce, [&] {
      return side.SeatedForce + step.ValveArea * (step.CylinderPressure - step.PortPressure) +
             side.SpringRate * s.ValvePosition;
    });
    set(ClosingForce, [&] {
      return ClosingForce + step.DampingCoef * s.PrevValveVelocity +
             step.FrictionForce * Sign(s.PrevValveVelocity);
    });
    // Neither the cam nor the rocker can pull.
    set(LifterForce, [&] { return side.LifterStiffness * (s.CamDisplacement - s.LifterPosition); });
    if (LifterForce < 0) LifterForce = 0;
    set(s.RockerForce, [&] { return side.RockerStiffness * (s.LifterPosition - s.ValvePosition); });
    if (s.RockerForce < 0) s.RockerForce = 0;
    set(s.ValveAccel, [&] { return div(s.RockerForce - ClosingForce, side.ValveMass); });
    set(s.LifterAccel, [&] { return div(LifterForce - s.RockerForce, side.LifterMass); });
    // On its seat the valve stays until the rocker lifts more than the spring holds.
    if (s.ValvePosition < 0.0005 && s.RockerForce < side.SeatedForce) s.ValveAccel = 0;
    set(s.ValveVelocity, [&] { return s.PrevValveVelocity + dt * s.ValveAccel; });
    set(s.LifterVelocity, [&] { return s.PrevLifterVelocity + dt * s.LifterAccel; });
    set(s.ValvePosition,
        [&] { return s.PrevValvePosition + dt * s.ValveVelocity + dt * dt * 0.5 * s.ValveAccel; });
    if (s.ValvePosition > 50) {
      if constexpr (!kGuarded) return false;
      s.ValvePosition = 50;
      if (report.ValveTossReported == 0) {
        ReportCalcError(report.Log, report.WriteErrorLog,
                        "Extreme VALVE TOSS encountered, perhaps because valve train masses "
                        "and/or stiffnesses are too low.");
        report.ValveTossReported = 1;
      }
    }
    set(s.LifterPosition, [&] {
      return s.PrevLifterPosition + dt * s.LifterVelocity + dt * dt * 0.5 * s.LifterAccel;
    });
    if (s.ValvePosition < 0) {
      s.ValvePosition = 0;
      s.ValveVelocity = 0;
    }
    s.PrevValveVelocity = s.ValveVelocity;
    s.PrevValvePosition = s.ValvePosition;
    s.PrevLifterVelocity = s.LifterVelocity;
    s.PrevLifterPosition = s.LifterPosition;
  }
  return true;
}

bool AllFinite(std::initializer_list<double> values) {
  for (double v : values) {
    if (!std::isfinite(v)) return false;
  }
  return true;
}

// Runs the crank step plainly when that is sure to match the guarded run:
// every value it starts from finite and neither mass 0, so that any fault
// on the way raises a flag. False, with nothing changed, when the step must
// be run statement by statement.
bool RunPlain(const ValveTrainInputs& side, const ValveTrainStep& step, ValveTrainState& state,
              double& LifterForce, double& ClosingForce, ValveTossReporting& report) {
  if (side.ValveMass == 0 || side.LifterMass == 0) return false;
  if (!AllFinite({side.ValveMass,           side.LifterMass,         side.RockerStiffness,
                  side.LifterStiffness,     side.SeatedForce,        side.SpringRate,
                  step.ValveArea,           step.LiftPrev,           step.LiftNow,
                  step.CylinderPressure,    step.PortPressure,       step.DampingCoef,
                  step.FrictionForce,       step.SubstepTime,        state.ValvePosition,
                  state.PrevValvePosition,  state.PrevValveVelocity, state.LifterPosition,
                  state.PrevLifterPosition, state.PrevLifterVelocity})) {
    return false;
  }
  ValveTrainState s = state;
  double lifterForce = LifterForce, closingForce = ClosingForce;
  const PlainBlockCheck check;
  if (!RunSubsteps<false>(side, step, s, lifterForce, closingForce, report) || !check.Clean()) {
    return false;
  }
  state = s;
  LifterForce = lifterForce;
  ClosingForce = closingForce;
  return true;
}

}  // namespace

void StepValveTrainDynamics(const ValveTrainInputs& side, const ValveTrainStep& step,
                            ValveTrainState& s, double& LifterForce, double& ClosingForce,
                            ValveTossReporting report) {
  if (!AlwaysStatementByStatement() && RunPlain(side, step, s, LifterForce, ClosingForce, report)) {
    return;
  }
  RunSubsteps<true>(side, step, s, LifterForce, ClosingForce, report);
}

}  // namespace vm
