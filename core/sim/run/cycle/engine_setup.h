#pragma once
// The engine model set-up: once per pass (a single run, or each chain run
// after its values went into the specs) the specs become the numbers of the
// models; at every RPM point the values that depend on the speed.
#include "sim/models/ducts/duct_state.h"
#include "sim/run/cycle/engine_model.h"
#include "sim/run/driver/run_state.h"

namespace vm {

// Stretch numbers of the set-up that its error reports name.
enum SetupBlock : int {
  kBlockEngineSetup = 2100,   // the first half, with the chain-loop head
  kBlockCamTables = 2514,     // collector, temperatures, cam and flow tables
  kBlockCycleStart = 2534,    // lifts, pump-up, crank tables, start of the cycle
  kBlockSupercharger = 2845,  // supercharger, runner losses, intake tuning
  kBlockCarburettor = 2849,   // carburettor metering and signal
  kBlockRpmPoint = 2850,      // the head of an RPM point
  kBlockPointValues = 2853,   // nitrous, carburettor in use, spark
};

// The first half: atmosphere, nitrous, fuel, valves, ports, header and
// runner geometry, carburettor and manifold codes, cam events and lashes,
// short block, burn, valve train, spark, and the ducts' start state. False
// when the fuel cannot be handled (the run status is then -1).
bool SetUpEngineModelI(EngineModel& m, RunState& run, DuctMeshes& ducts);

// The second half: collector timing, temperatures, cam and flow tables,
// pump-up speed, crank tables, the cylinder at the start of the first
// cycle, supercharger, runner losses, intake tuning and carburettor. False
// when the cam or flow tables cannot be built (the run status is then -20).
bool SetUpEngineModelII(EngineModel& m, RunState& run, DuctMeshes& ducts);

// The supercharger of the pass (part of the second half).
void SetUpSupercharger(EngineModel& m, RunState& run);
// Runner losses, intake tuning, carburettor metering and signal (the end
// of the second half).
void SetUpInduction(EngineModel& m, RunState& run);

// The RPM point at run.PointRpm: lifter pump-up (asking when the
// preferences say so), nitrous power, the carburettor in use, the plenum
// tuning when that changed, and the spark advance.
void SetUpRpmPointModel(EngineModel& m, RunState& run);

// Degrees before TDC at which the first cycle's compression starts: from
// the intake closing (at most 700), a whole number of crank steps, at most
// 160.
int CompressionStartOffsetFor(int IntakeCloseAngle, int CrankStep);
// Degrees before BDC at which every cycle starts: at the exhaust opening,
// a whole number of crank steps, at least 2, and at most 180 so that it
// stays within the crank tables.
int CrankStartOffsetFor(int ExhaustOpenAngle, int CrankStep);

// Nitrous power at `rpm` by the tables of the nitrous set-up.
double NitrousHpAt(const NitrousTables& nitrous, double rpm);

}  // namespace vm
