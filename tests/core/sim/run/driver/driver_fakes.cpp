/*
 * Replaces the run's window host and its cycle models with scripted ones, and prepares an engine
 * and chain files to run them on. The models compute nothing: they hand the driver fixed or
 * scripted values and record what it asked for. SetUpRpmPoint restarts the cycle count that
 * EndCycle advances and EndRpmPoint records, and StartCycle does the same for the crank steps.
 * Tests steer a run through the hooks and fields, then read the recorded lists.
 */
#include "core/sim/run/driver/driver_fakes.h"

namespace vm::testing {

// Counted before the hook runs, so the hook sees the number of the call it is in.
void ScriptedRunHost::PumpEvents() {
  ++pumps;
  if (onPump) onPump();
}

void ScriptedRunHost::Unload(RunWindow w) {
  loaded.erase(w);
  shown.erase(w);
}

bool ScriptedCycleModels::SetUpPass(RunState& run) {
  PassSnapshot snap;
  snap.chainFlag = run.ChainFlag();
  for (int slot : watchedSlots) snap.watchedTexts.push_back(run.engine.SpecStore[slot]);
  snap.labels = run.chainRunLabels;
  snap.units = run.units;
  snap.repeatability = run.repeatability;
  // Stored before the scripted failure is looked at, so a pass that fails is on record too.
  passes.push_back(snap);
  if (failPassWith != RunFailure::None) {
    run.results.Status = {failPassWith};
    return false;
  }
  run.CrankStartOffset = crankStartOffset;
  return true;
}

void ScriptedCycleModels::SetUpRpmPoint(RunState& run) {
  currentPoint = run.RpmPointCount();
  cyclesAtPoint = 0;
  run.convergence.AirMass = 0.002;  // the set-up estimate
}

bool ScriptedCycleModels::StartCycle(RunState& run) {
  if (run.RpmPointCount() == turboFailsAtPoint) return false;
  crankSteps_ = 0;
  return true;
}

void ScriptedCycleModels::BeginCrankStep(RunState& run) {
  // Only the first step after StartCycle is noted, which leaves one starting angle per cycle.
  if (crankSteps_ == 0) firstAngles.push_back(run.CrankAngle);
  ++crankSteps_;
  run.SubStepCount = subStepsPerCrankStep;
}

void ScriptedCycleModels::SubStep(RunState& run) {
  if (onSubStep) onSubStep(run);
}

void ScriptedCycleModels::FillRecordInputs(const RunState& run, CycleStepInputs& in) {
  // The values follow the point and its speed so that records can be told apart: a point count of
  // 2 at 2500 RPM gives 42 and 25.
  in.StepCylVolume = 40 + run.RpmPointCount();
  in.CylPressurePsi = run.PointRpm / 100.0;
  in.CylTempRankine = 960;
}

void ScriptedCycleModels::EndCycle(RunState& run) {
  crankStepsPerCycle.push_back(crankSteps_);
  std::pair<double, double> xw{0.002, 1000};
  // The script gets the cycle number counted from 0, as the count goes up only afterwards. Without
  // a script every cycle returns the same pair, so the point settles.
  if (cycleScript) xw = cycleScript(run.ChainFlag(), run.PointRpm, cyclesAtPoint);
  ++cyclesAtPoint;
  run.convergence.AirMass = xw.first;
  run.CycleWork = xw.second;
}

// Chain run 2 leaves a row count of 7, a single run 43.
void ScriptedCycleModels::EndRpmPoint(RunState& run) {
  points.push_back({run.ChainFlag(), run.PointRpm, cyclesAtPoint,
                    run.convergence.PointCalcError, run.CycleWork});
  const int column = run.RpmPointCount();
  SetResultCell(run.results, column, 0, std::to_string(run.PointRpm));
  // The reduction leaves the row count at the last row it wrote + 1.
  run.results.ResultRowCount =
      static_cast<int16_t>(run.ChainRun() ? 3 * run.ChainFlag() + 1 : 43);
}

// Chaining starts switched off, and the range gives three points: 2000, 2500 and 3000 RPM.
DriverFixture::DriverFixture() {
  folder = home.path();
  engine.SpecStore[slot::ChainOff] = "1";
  SetRange("2000", "3", "500");
  home.Write("CALC/chain.spc",
             "3\r\nIntake Runner Length(3 2\r\nCam Advance(6 26\r\nFuel Jet(4 3\r\n"
             "Header Length(5 2\r\n");
  home.Write("CALC/chain.abr", "x\r\nIRL\r\nCAdv\r\nJet\r\nHL\r\n");
  engine.SpecStore[slot::IntakeRunnerLength] = "6.5";
  engine.SpecStore[slot::HeaderPrimaryLength] = "30";
  engine.SpecStore[slot::IntakeCenterline] = "106";
  engine.SpecStore[slot::ExhaustCenterline] = "114";
}

void DriverFixture::SetRange(const char* startRpm, const char* points, const char* step) {
  engine.SpecStore[slot::StartRpm] = startRpm;
  engine.SpecStore[slot::RpmStepCount] = points;
  engine.SpecStore[slot::RpmStep] = step;
}

// The step slots hold two less than the number of runs: 5 runs are stored as 3. With runs2 at 0
// only one spec is chained, and its step count is written as 0 instead of -2.
void DriverFixture::SetChain(int spec1, int runs1, const char* start1, const char* step1,
                             int spec2, int runs2, const char* start2, const char* step2) {
  auto& s = engine.SpecStore;
  s[slot::ChainOff] = "0";
  s[slot::ChainSpecCount] = runs2 > 0 ? "2" : "1";
  s[slot::ChainSpec1] = std::to_string(spec1);
  s[slot::ChainSteps1] = std::to_string(runs1 - 2);
  s[slot::ChainStart1] = start1;
  s[slot::ChainStep1] = step1;
  s[slot::ChainSpec2] = std::to_string(spec2);
  s[slot::ChainSteps2] = std::to_string(runs2 > 0 ? runs2 - 2 : 0);
  s[slot::ChainStart2] = start2;
  s[slot::ChainStep2] = step2;
}

bool DriverFixture::Calculate() {
  return CalcPerformance(Context(models, host));
}

}  // namespace vm::testing
