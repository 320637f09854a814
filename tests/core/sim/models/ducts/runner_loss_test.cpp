#include "sim/models/ducts/runner_loss.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "core/sim/models/ducts/duct_fixture.h"
#include "platform/scripted_prompter.h"
#include "sim/models/ducts/duct_step.h"
#include "support/temp_folder.h"

namespace vm {
namespace {

using testing::StableStep;
using testing::UniformDucts;

TEST(RunnerLoss, TheWallsRubAsASmoothPipeAndTheRestOfTheLossGoesToThePortEnd) {
  auto s = UniformDucts(8);
  SetRunnerLoss(*s, kIntakeDuct, 0.68);
  EXPECT_FLOAT_EQ(s->DuctFrictionCoeff[kIntakeDuct], 0.0395f);
  EXPECT_FLOAT_EQ(s->DuctPortEndLossCoeff[kIntakeDuct], 0.68f - 0.0395f);
  // A runner that loses less than a smooth pipe still has a pipe's walls.
  SetRunnerLoss(*s, kIntakeDuct, 0.01);
  EXPECT_FLOAT_EQ(s->DuctFrictionCoeff[kIntakeDuct], 0.0395f);
  EXPECT_EQ(s->DuctPortEndLossCoeff[kIntakeDuct], 0);
}

class RunnerLossFlowTest : public ::testing::Test {
 protected:
  // The momentum the intake duct's nodes 2..N + 1 lose to the walls and the
  // port end in one sub-step of a steady flow drawn toward the valve at
  // 30 m/s, summed over the nodes (a uniform duct: the same area at each),
  // which is the pressure the flow loses along the duct times that area.
  // `openSpeed` is the open valve's mean flow of the cycle before (cm/s),
  // 0 for none yet.
  double LostMomentum(int cells, const std::function<void(DuctMeshes&)>& losses,
                      float openSpeed = 0) {
    auto s = UniformDucts(cells);
    s->DuctPortEndLossArea[kIntakeDuct] = static_cast<float>(PortEndLossArea(*s, kIntakeDuct));
    s->DuctPortOpenSpeed[kIntakeDuct] = openSpeed;
    const double speed = -3000;  // cm/s, toward the valve
    for (int i = 1; i <= cells + 1; ++i) s->DuctNodeVelocity(i, kIntakeDuct) = speed;
    DuctStepInputs in;
    in.TimeStep = StableStep(*s);
    in.ValveMassFlow = {0, speed * s->DuctCellDensity(1, 1) * s->DuctNodeArea(1, 1), 0};
    auto plain = UniformDucts(cells);
    *plain = *s;
    losses(*s);
    plain->DuctFrictionCoeff[kIntakeDuct] = 0;
    double portHeat = 0;
    StepDucts(*s, in, portHeat, log);
    StepDucts(*plain, in, portHeat, log);
    double lost = 0;
    for (int i = 2; i <= cells + 1; ++i)
      lost += double{s->DuctNodeMomentumRate(i, 1)} - plain->DuctNodeMomentumRate(i, 1);
    return lost;
  }

  ScriptedPrompter prompter;
  ScopedPrompter scope{prompter};
  testing::TempFolder folder;
  CalcErrorLog log;
};

// A restrictive runner (a coefficient of 0.68, seventeen times a pipe's)
// costs the flow what it cost spread over the walls, by the lumped loss's
// factor more for the running engine's pulsing flow; a duct longer than
// twelve diameters counts twelve. Linearised about the open valve's mean
// flow, the loss costs a flow at that mean what the square law costs it,
// and a swing to twice the mean about half of it (on the mean's Reynolds
// number, a little more).
TEST_F(RunnerLossFlowTest, ARestrictiveRunnerStillCostsTheSteadyFlowWhatItDid) {
  struct Case {
    int cells;  // of 2 cm in a 4 cm duct
    double counted;
    float openSpeed;  // cm/s; the flow is 3000
    double ofSquareLaw;
  };
  const double coefficient = 0.68;
  for (const Case c : {Case{8, 1, 0, 1}, Case{48, 0.5, 0, 1}, Case{8, 1, 3000, 1},
                       Case{48, 0.5, 3000, 1}, Case{8, 1, 1500, 0.5}}) {
    SCOPED_TRACE(::testing::Message() << c.cells << " cells, open speed " << c.openSpeed);
    const double pipe = LostMomentum(
        c.cells, [](DuctMeshes& s) { s.DuctFrictionCoeff[kIntakeDuct] = kSmoothPipeFriction; });
    const double spread = LostMomentum(
        c.cells, [&](DuctMeshes& s) { s.DuctFrictionCoeff[kIntakeDuct] = coefficient; });
    const double lumped = LostMomentum(
        c.cells, [&](DuctMeshes& s) { SetRunnerLoss(s, kIntakeDuct, coefficient); }, c.openSpeed);
    ASSERT_GT(pipe, 0);
    // On the mean's own Reynolds number, a fourth root of the speed ratio.
    const double reynolds = c.openSpeed == 0 ? 1 : std::pow(c.openSpeed / 3000.0, -0.25);
    EXPECT_NEAR(lumped - pipe,
                c.ofSquareLaw * reynolds * kLumpedLossFactor * c.counted * (spread - pipe),
                0.01 * (spread - pipe));
  }
}

// The loss is linearised about the port's mean flow while the valve was
// open in the cycle before: sub-steps with the valve shut do not count, a
// back flow counts against the flow in, and a cycle in which the valve
// never opened keeps the speed it had.
TEST(PortFlowCycle, TheOpenValvesMeanFlowOfTheCycleBeforeIsTheOneTheLossFollows) {
  auto s = UniformDucts(8);
  const auto flowAt = [&](double speed) {
    s->DuctNodeVelocity(1, kIntakeDuct) = static_cast<float>(speed);
    s->DuctNodeVelocity(2, kIntakeDuct) = static_cast<float>(speed);
  };
  EXPECT_EQ(s->DuctPortOpenSpeed[kIntakeDuct], 0);
  flowAt(-4000);
  NotePortFlow(*s, kIntakeDuct, 3e-4);
  flowAt(1000);
  NotePortFlow(*s, kIntakeDuct, 1e-4);
  StartPortFlowCycle(*s, kIntakeDuct);
  EXPECT_FLOAT_EQ(s->DuctPortOpenSpeed[kIntakeDuct], (4000 * 3 - 1000) / 4.0f);
  StartPortFlowCycle(*s, kIntakeDuct);
  EXPECT_FLOAT_EQ(s->DuctPortOpenSpeed[kIntakeDuct], 2750);
  flowAt(-2000);
  NotePortFlow(*s, kIntakeDuct, 2e-4);
  StartPortFlowCycle(*s, kIntakeDuct);
  EXPECT_FLOAT_EQ(s->DuctPortOpenSpeed[kIntakeDuct], 2000);
}

}  // namespace
}  // namespace vm
