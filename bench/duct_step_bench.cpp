// Cost of one duct sub-step of a typical engine: the inner loop of the
// calculation runs it some thousands of times per simulated cycle.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "sim/models/ducts/duct_mesh.h"
#include "sim/models/ducts/duct_start_state.h"
#include "sim/models/ducts/duct_step.h"

namespace {

// Sets up one pair of ducts outside the timed loop, then advances the same gas state by one
// sub-step per iteration, so each iteration starts from what the last one left.
void BM_StepDucts(benchmark::State& state) {
  auto ducts = std::make_unique<vm::DuctMeshes>();
  vm::GasStateInputs in;
  in.IntakePortDiameter = 2;
  in.IntakePortLength = 5;
  in.IntakeRunnerDiameter = 1.9;
  in.IntakeRunnerLength = 8;
  in.IntakeMeanDiameter = 1.95;
  in.IntakePathLength = 13;
  in.ExhaustPortDiameter = 1.6;
  in.ExhaustPortLength = 4;
  in.HeaderDiameter = 1.875;
  in.HeaderLength = 30;
  in.HeaderStep1Length = 10;
  in.HeaderStep1Diameter = 1.625;
  in.CollectorLength = 12;
  in.CollectorDiameter = 3;
  in.ExhaustMeanDiameter = 1.7;
  in.ExhaustPathLength = 34;
  vm::InitGasState(*ducts, in);
  ducts->DuctFrictionCoeff = {0, 0.02f, 0.02f};
  ducts->PortHeatFactor = {0, 1, 1};
  vm::DuctStepInputs step;
  step.CylSpecEnergy = 8e9;
  vm::CalcErrorLog log;
  double portHeat = 0;
  int n = 0;
  for (auto _ : state) {
    // Runs at n = 0, 8, 16 and so on, ahead of the first sub-step; the time per iteration
    // therefore includes about an eighth of this call.
    if (n % 8 == 0) vm::CalcSoundSpeedAndStepLimit(*ducts, step.TimeStep);
    // Both flows swing through zero and change sign, repeating about every 314 and 209 sub-steps;
    // element 0 stays zero.
    step.ValveMassFlow = {0, -40 * std::sin(n * 0.02), 60 * std::sin(n * 0.03)};
    vm::StepDucts(*ducts, step, portHeat, log);
    ++n;
  }
  benchmark::DoNotOptimize(portHeat);
}
BENCHMARK(BM_StepDucts);

}  // namespace
