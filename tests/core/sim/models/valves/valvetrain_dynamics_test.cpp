/*
 * Checks the spring and mass model of a valve train. SetValveTrainInputs turns spec text and
 * preferences into masses and stiffnesses; StepValveTrainDynamics then moves a ValveTrainState
 * through one crank step at a time, split into substeps, and returns the lifter and closing
 * forces. StepEvent drives a whole lift event and hands the state to a callback after each step,
 * which RunEvent uses for extremes and TraceEvent for a full record. The state carries over
 * between steps, so they must run in order from a reset state. A shared flag limits the toss
 * report to one per run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "engine/engine_data.h"
#include "engine/spec_slots.h"
#include "platform/scripted_prompter.h"
#include "settings/preferences.h"
#include "filelib/calc_error_log.h"
#include "sim/models/valves/valve_train_dynamics.h"
#include "support/statement_by_statement.h"
#include "support/temp_folder.h"

namespace vm {
namespace {

// Valve train dynamics items of the intake side, exhaust side 7 on.
void SetSide(EngineData& engine, int offset, const char* type, const char* valveGrams,
             const char* rockerStiffness, const char* lifterGrams, const char* rate,
             const char* seated) {
  // Item offset + 4 is left as it is.
  engine.Item(kValveTrainDynamics, offset + 0) = type;
  engine.Item(kValveTrainDynamics, offset + 1) = valveGrams;
  engine.Item(kValveTrainDynamics, offset + 2) = rockerStiffness;
  engine.Item(kValveTrainDynamics, offset + 3) = lifterGrams;
  engine.Item(kValveTrainDynamics, offset + 5) = rate;
  engine.Item(kValveTrainDynamics, offset + 6) = seated;
}

TEST(ValveTrainInputs, SpecsBecomeModelConstants) {
  EngineData engine;
  SetSide(engine, 0, "0", "120", "40000", "200", "400", "130");
  SetSide(engine, 7, "1", "150", "40000", "200", "350", "120");
  Preferences prefs;
  // The values in this test fit a stiffness factor of 1 + n / 2: 2 gives 2.0 on the 100000 lifter
  // base, 1 gives 1.5 on the 300000 overhead cam base, and 13 gives 7.5.
  prefs.Prefs[kPrefLifterStiffnessFactor] = 2;
  prefs.Prefs[kPrefOhcRockerStiffnessFactor] = 1;
  ValveTrainSetup setup;
  SetValveTrainInputs(engine, prefs, 1.5, 1.6, setup);
  EXPECT_EQ(setup.ValveTrainSubstepFactor, 10);
  // Grams to pounds by 0.002205, then to lb s²/in through 32.2 ft/s² and 12 in/ft: 120 g is about
  // 6.85e-4. The comparison is exact, so the order of the factors matters; regrouping them could
  // change the last bit.
  EXPECT_EQ(setup.Intake.ValveMass, 120 / 32.2 / 12 * 0.002205);
  // The lifter moves less than the valve by the rocker ratio, so its mass as felt at the valve is
  // divided by the ratio squared, here 2.25.
  EXPECT_DOUBLE_EQ(setup.Intake.LifterMass, 0.002205 * (200 / 32.2 / 12) / (1.5 * 1.5));
  EXPECT_EQ(setup.Intake.RockerStiffness, 40000);
  EXPECT_EQ(setup.Intake.LifterStiffness, 200000);
  EXPECT_EQ(setup.Intake.SpringRate, 400);
  EXPECT_EQ(setup.Intake.SeatedForce, 130);
  // Overhead cam: the specs' rocker stiffness and lifter mass are not used.
  EXPECT_EQ(setup.Exhaust.RockerStiffness, 1.5 * 300000);
  EXPECT_EQ(setup.Exhaust.LifterMass, 0.1 * setup.Exhaust.ValveMass);
  EXPECT_EQ(setup.Exhaust.SeatedForce, 120);

  SetSide(engine, 7, "2", "150", "40000", "200", "350", "120");
  prefs.Prefs[kPrefLifterStiffnessFactor] = 13;  // 7.5: out of range, so 1
  SetValveTrainInputs(engine, prefs, 1.5, 1.6, setup);
  // Type 2 takes half the lifter mass, and the exhaust side uses its own ratio of 1.6.
  EXPECT_DOUBLE_EQ(setup.Exhaust.LifterMass, 0.5 * 0.002205 * (200 / 32.2 / 12) / (1.6 * 1.6));
  EXPECT_EQ(setup.Exhaust.LifterStiffness, 100000);
}

ValveTrainInputs PushRod(double rate, double seated) {
  ValveTrainInputs in;
  in.ValveMass = 120 / 32.2 / 12 * 0.002205;
  // 2.25 is a rocker ratio of 1.5 squared.
  in.LifterMass = 0.002205 * (200 / 32.2 / 12) / 2.25;
  in.RockerStiffness = 50000;
  in.LifterStiffness = 100000;
  in.SpringRate = rate;
  in.SeatedForce = seated;
  return in;
}

// A 260 degree event of 0.6 in valve lift, in 2 degree entries.
std::vector<double> LiftTable() {
  std::vector<double> lift;
  // A squared sine has zero slope at both ends, so the cam starts and stops without a jump in
  // speed. The peak of 0.6 is at entry 65.
  for (int i = 0; i <= 130; ++i) lift.push_back(0.6 * std::pow(std::sin(3.14159265 * i / 130), 2));
  return lift;
}

struct EventResult {
  // Largest gap in each direction between valve and cam: above means the valve has left the cam,
  // below means the train has compressed.
  double maxAboveCam = 0;
  double maxBelowCam = 0;
  double maxLift = 0;
};

// Steps `side` through the event at `rpm`, calling `after` with the state
// and the lifter and closing forces after every crank step.
template <class After>
void StepEvent(const ValveTrainInputs& side, double rpm, double cylinderPressure,
               ValveTossReporting report, After&& after) {
  std::vector<double> lift = LiftTable();
  ValveTrainState state;
  ResetValveTrainDynamics(state);
  ValveTrainStep step;
  step.ValveArea = 3.1;
  step.CylinderPressure = cylinderPressure;
  step.PortPressure = 14.7;
  step.DampingCoef = 0.1;
  step.FrictionForce = 0.1 * side.SeatedForce;
  // Fewer substeps at higher speed, rounded to a whole number before the factor of 10: 2000 rpm
  // gives 8.94, so 9 and 90 substeps; 8000 rpm gives 4.47, so 4 and 40.
  step.SubstepCount = static_cast<int16_t>(static_cast<int>(400 / std::sqrt(rpm) + 0.5) * 10);
  // rpm * 6 is crank degrees per second, so this is the time of a 2 degree step shared among its
  // substeps. At 8000 rpm it is 41.7 µs over 40, about 1.04 µs. SubstepCount has to be set first.
  step.SubstepTime = 2 / (rpm * 6) / step.SubstepCount;
  double lifterForce = 0, closingForce = 0;
  // Starts at 1 because each step needs the entry before it; 131 entries make 130 steps.
  for (std::size_t i = 1; i < lift.size(); ++i) {
    step.LiftPrev = lift[i - 1];
    step.LiftNow = lift[i];
    StepValveTrainDynamics(side, step, state, lifterForce, closingForce, report);
    after(state, lifterForce, closingForce);
  }
}

EventResult RunEvent(const ValveTrainInputs& side, double rpm, ValveTossReporting report) {
  EventResult result;
  StepEvent(side, rpm, 14.7, report, [&](ValveTrainState& state, double lifterForce, double) {
    EXPECT_GE(lifterForce, 0);
    EXPECT_GE(state.RockerForce, 0);
    // The running maximum is kept in the state itself, so the next step sees it. That is why this
    // callback takes the state by non-const reference.
    state.MaxValveAboveCam =
        std::max(state.MaxValveAboveCam, state.ValvePosition - state.CamDisplacement);
    result.maxBelowCam = std::max(result.maxBelowCam, state.CamDisplacement - state.ValvePosition);
    result.maxLift = std::max(result.maxLift, state.ValvePosition);
    result.maxAboveCam = state.MaxValveAboveCam;
  });
  return result;
}

class ValveTrainDynamics : public ::testing::Test {
 protected:
  int16_t tossReported = 0;
  CalcErrorLog log;
  ScriptedPrompter prompter;
  ScopedPrompter scope{prompter};
  // Built from tossReported and log, so it must be declared after them. A 0 in the middle sends
  // the toss message to the prompter, a 1 to the log.
  ValveTossReporting report{tossReported, 0, log};
};

TEST_F(ValveTrainDynamics, StiffTrainFollowsTheCam) {
  for (double rpm : {2000.0, 4000.0}) {
    EventResult r = RunEvent(PushRod(400, 130), rpm, report);
    EXPECT_LT(r.maxAboveCam, 0.005) << rpm;
    EXPECT_LT(r.maxBelowCam, 0.02) << rpm;
    EXPECT_NEAR(r.maxLift, 0.6, 0.02) << rpm;
  }
  EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(ValveTrainDynamics, WeakSpringLetsTheValveLeaveTheCamAtSpeed) {
  EXPECT_LT(RunEvent(PushRod(100, 40), 2500, report).maxAboveCam, 0.02);
  // Same spring and same limit as the line above. Inertia forces grow with speed squared, about 10
  // times from 2500 to 8000 rpm.
  EXPECT_GT(RunEvent(PushRod(100, 40), 8000, report).maxAboveCam, 0.02);
}

TEST_F(ValveTrainDynamics, ValveHeldShutWhileTheRockerCannotBeatTheSeatedForce) {
  ValveTrainInputs side = PushRod(400, 130);
  side.RockerStiffness = 1000;  // 0.1 in of compliance holds only 100 lb
  ValveTrainState state;
  ValveTrainStep step;
  step.DampingCoef = 0.1;
  step.FrictionForce = 13;
  step.SubstepCount = 60;
  step.SubstepTime = 1e-6;
  double lifterForce = 0, closingForce = 0;
  // The last step ends near 0.105 in, where the rocker can push with about 105 lb, still short of
  // the 130 lb seated force.
  for (double lift = 0; lift <= 0.1; lift += 0.005) {
    step.LiftPrev = lift;
    step.LiftNow = lift + 0.005;
    StepValveTrainDynamics(side, step, state, lifterForce, closingForce, report);
    EXPECT_EQ(state.ValvePosition, 0);
    EXPECT_EQ(state.ValveVelocity, 0);
  }
}

TEST_F(ValveTrainDynamics, CamCannotPullTheLifter) {
  ValveTrainState state;
  // The lifter starts 0.02 in ahead of the valve, which squeezes the 50000 lb/in rocker by about
  // 1000 lb. The lifter force starts at -1, so the 0 must come from the step.
  state.LifterPosition = state.PrevLifterPosition = 0.3;
  state.ValvePosition = state.PrevValvePosition = 0.28;
  ValveTrainStep step;
  step.SubstepCount = 1;
  step.SubstepTime = 1e-6;
  double lifterForce = -1, closingForce = 0;
  StepValveTrainDynamics(PushRod(400, 130), step, state, lifterForce, closingForce, report);
  EXPECT_EQ(lifterForce, 0);
  EXPECT_GT(state.RockerForce, 0);
}

// A runaway valve is clamped at 50 in and reported once in the run.
ValveTrainInputs Runaway() {
  // No spring and almost no mass: nothing pulls the valve back, and a small force gives a huge
  // acceleration.
  ValveTrainInputs side = PushRod(0, 0);
  side.ValveMass = 1e-9;
  side.LifterMass = 1e-9;
  return side;
}

void Kick(const ValveTrainInputs& side, ValveTrainState& state, ValveTossReporting report) {
  ValveTrainStep step;
  step.LiftPrev = 0;
  // The cam jumps 100 in within one crank step, far past the 50 in clamp.
  step.LiftNow = 100;
  step.SubstepCount = 20;
  step.SubstepTime = 1e-4;
  double lifterForce = 0, closingForce = 0;
  StepValveTrainDynamics(side, step, state, lifterForce, closingForce, report);
}

TEST_F(ValveTrainDynamics, RunawayValveIsClampedAndReportedOncePerRunInAMessage) {
  ValveTrainState state;
  Kick(Runaway(), state, report);
  EXPECT_LE(state.ValvePosition, 50);
  // The second kick meets the flag set by the first, so no second message appears.
  Kick(Runaway(), state, report);
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_EQ(prompter.shown[0].text,
            "Extreme VALVE TOSS encountered, perhaps because valve train masses and/or "
            "stiffnesses are too low.");
  EXPECT_EQ(prompter.shown[0].buttons, Buttons::OK);
  EXPECT_EQ(tossReported, 1);
}

TEST_F(ValveTrainDynamics, RunawayValveGoesToTheErrorLogWhenAsked) {
  testing::TempFolder folder;
  log.Reset(folder.path());
  // Uses the fixture's flag and log, so the once-per-run limit covers this route too. The log gets
  // its folder before the kicks and is closed before the file is read.
  ValveTossReporting toLog{tossReported, 1, log};
  ValveTrainState state;
  Kick(Runaway(), state, toLog);
  Kick(Runaway(), state, toLog);
  log.Close();
  EXPECT_TRUE(prompter.shown.empty());
  EXPECT_EQ(folder.Read("Calc Error Log.txt"),
            "Extreme VALVE TOSS encountered, perhaps because valve train masses and/or "
            "stiffnesses are too low.\r\n");
}

// Every state value and force after a whole event, and the messages shown.
struct EventTrace {
  std::vector<ValveTrainState> states;
  // Two values a step, lifter force then closing force, so it is twice as long as states.
  std::vector<double> forces;
  std::vector<std::string> shown;
};

EventTrace TraceEvent(const ValveTrainInputs& side, double rpm, double cylinderPressure) {
  // Prompter, flag and log are new for each trace. With a shared flag the second trace would show
  // no toss message and the two could not match.
  ScriptedPrompter prompter;
  ScopedPrompter scope(prompter);
  int16_t tossReported = 0;
  CalcErrorLog log;
  ValveTossReporting report{tossReported, 0, log};
  EventTrace trace;
  StepEvent(side, rpm, cylinderPressure, report,
            [&](const ValveTrainState& state, double lifterForce, double closingForce) {
              trace.states.push_back(state);
              trace.forces.push_back(lifterForce);
              trace.forces.push_back(closingForce);
            });
  for (const auto& shown : prompter.shown) trace.shown.push_back(shown.text);
  return trace;
}

// The plain run of a crank step, replayed statement by statement only when
// a value faults, leaves every bit as the statements one by one do: on a
// quiet event, a valve that leaves the cam, a runaway valve, a mass of 0,
// forces that overflow and a pressure that is not a number.
TEST(ValveTrainDynamicsReplay, EveryEventEndsBitForBitAsStatementByStatement) {
  struct Case {
    const char* name;
    ValveTrainInputs side;
    double rpm;
    double cylinderPressure;
  };
  ValveTrainInputs noValveMass = PushRod(400, 130);
  noValveMass.ValveMass = 0;
  ValveTrainInputs overflowing = PushRod(400, 130);
  // 1e306 is still finite, but such a force divided by a valve mass near 7e-4 passes the double
  // limit of about 1.8e308.
  overflowing.LifterStiffness = 1e306;
  overflowing.RockerStiffness = 1e306;
  const Case cases[] = {
      {"quiet", PushRod(400, 130), 3000, 14.7},
      {"toss", PushRod(100, 40), 8000, 14.7},
      {"runaway", Runaway(), 6000, 14.7},
      {"no valve mass", noValveMass, 6000, 14.7},
      {"overflow", overflowing, 6000, 14.7},
      {"no number", PushRod(400, 130), 6000, std::numeric_limits<double>::quiet_NaN()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const EventTrace plain = TraceEvent(c.side, c.rpm, c.cylinderPressure);
    EventTrace reference;
    {
      // Forces the statement by statement path while it lives. The inner block ends it before the
      // comparison and before the next case's plain run.
      testing::StatementByStatement always;
      reference = TraceEvent(c.side, c.rpm, c.cylinderPressure);
    }
    // Must stop the test on a mismatch, because memcmp below reads the plain length from both
    // buffers.
    ASSERT_EQ(plain.states.size(), reference.states.size());
    // Bytes are compared because == would fail on two equal NaNs, which the last case can produce,
    // and would accept 0 against -0.
    EXPECT_EQ(std::memcmp(plain.states.data(), reference.states.data(),
                          plain.states.size() * sizeof(ValveTrainState)),
              0);
    EXPECT_EQ(std::memcmp(plain.forces.data(), reference.forces.data(),
                          plain.forces.size() * sizeof(double)),
              0);
    EXPECT_EQ(plain.shown, reference.shown);
  }
}

}  // namespace
}  // namespace vm
