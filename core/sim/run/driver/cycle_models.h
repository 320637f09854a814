#pragma once
// The engine model as the calculation driver sees it: the set-up of a pass
// and of an RPM point, and the bodies of the cycle, crank-step and
// sub-step loops that the driver runs. The driver owns the loops, their
// counters, the stop polls, the cycle recording schedule, the convergence
// test and the run's ending; an implementation does the physics in between,
// working from and into the run state it is handed.
//
// Any call may raise an ArithmeticFault; the driver's error trap then logs
// it or asks the user, and on going on the driver treats the call as one
// statement that failed. An implementation that wants finer resumption
// guards its own statements with RunState::Guard, after setting
// RunState::Block to the stretch it is in.
#include <functional>
#include <memory>

#include "filelib/calc_error_log.h"
#include "sim/models/ducts/duct_state.h"
#include "sim/run/record/cycle_recorder.h"
#include "sim/run/driver/run_state.h"

namespace vm {

class CycleModels {
 public:
  virtual ~CycleModels() = default;

  // The start of every calculation, before anything else: forget the state
  // an earlier run left (the set-up sizes the model arrays anew).
  virtual void ResetSimState() = 0;

  // The engine model set-up of a pass: once in a single run, and once per
  // chain run after its values were written into the specs. Reads the specs
  // through run.units; sets run.CrankStartOffset (and run.CrankStep when it
  // is not 2). False ends the run: the models have then set the run status
  // run.results.Status (a fuel the models do not handle: StoppedOnError; an
  // unusable cam file or flow table: UnusableCamOrFlowTable) and told the
  // user.
  virtual bool SetUpPass(RunState& run) = 0;

  // The set-up of an RPM point (pump-up, nitrous, carburettor, spark),
  // after the driver set run.PointRpm, run.PointNumber and
  // results.RpmPointCount and cleared the point's convergence history.
  virtual void SetUpRpmPoint(RunState& run) = 0;

  // The start of a cycle with its boundary update, working from the air
  // estimate run.convergence.AirMass; run.convergence.CycleCount is the
  // cycles done at the point. False when the turbocharger finds no
  // operating point: the driver then ends the RPM loop.
  virtual bool StartCycle(RunState& run) = 0;

  // The crank step at run.CrankAngle up to its sub-steps: sets
  // run.SubStepCount.
  virtual void BeginCrankStep(RunState& run) = 0;
  // One sub-step: the cylinder, then both ducts.
  virtual void SubStep(RunState& run) = 0;
  // The rest of the crank step up to its recording (flow sums, burn,
  // peaks).
  virtual void CompleteCrankStep(RunState& run) = 0;
  // The values of a recorded step; the driver sets the crank angle, the
  // point count, the crank step and the channel choice itself.
  virtual void FillRecordInputs(const RunState& run, CycleStepInputs& in) = 0;
  // After the recording: the work integral, the trapping at intake
  // closing, the carry to the next step.
  virtual void FinishCrankStep(RunState& run) = 0;

  // After the last crank step: sets run.convergence.AirMass to the air the
  // cycle trapped (lb) and run.CycleWork to its work; takes the run's valve
  // event figures after the first cycle of the first point.
  virtual void EndCycle(RunState& run) = 0;

  // The reduction of the point into its results column, with the averaged
  // work in run.CycleWork, the air mass in run.convergence.AirMass (which
  // it may correct) and run.convergence.PointCalcError.
  virtual void EndRpmPoint(RunState& run) = 0;

  // A single run after its RPM loop, with run.results.ResultRowCount
  // already 50: the Special Calculations.
  virtual void FinishSingleRun(RunState& run) = 0;
};

// Makes the engine model a calculation runs with, working on the duct
// meshes and the error log of that calculation: the program's own models,
// or a test's.
using CycleModelsMaker =
    std::function<std::unique_ptr<CycleModels>(DuctMeshes& ducts, CalcErrorLog& log)>;

}  // namespace vm
