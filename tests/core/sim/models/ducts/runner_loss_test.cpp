#include "sim/models/ducts/runner_loss.h"

#include <gtest/gtest.h>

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
  double LostMomentum(int cells, const std::function<void(DuctMeshes&)>& losses) {
    auto s = UniformDucts(cells);
    s->DuctPortEndLossArea[kIntakeDuct] = static_cast<float>(PortEndLossArea(*s, kIntakeDuct));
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
  testing::TempProgramFolder folder;
  CalcErrorLog log;
};

// A restrictive runner (a coefficient of 0.68, seventeen times a pipe's)
// costs the flow what it cost spread over the walls, by the lumped loss's
// factor more for the running engine's pulsing flow; a duct longer than
// twelve diameters counts twelve.
TEST_F(RunnerLossFlowTest, ARestrictiveRunnerStillCostsTheSteadyFlowWhatItDid) {
  struct Case {
    int cells;  // of 2 cm in a 4 cm duct
    double counted;
  };
  const double coefficient = 0.68;
  for (const Case c : {Case{8, 1}, Case{48, 0.5}}) {
    SCOPED_TRACE(c.cells);
    const double pipe = LostMomentum(
        c.cells, [](DuctMeshes& s) { s.DuctFrictionCoeff[kIntakeDuct] = kSmoothPipeFriction; });
    const double spread = LostMomentum(
        c.cells, [&](DuctMeshes& s) { s.DuctFrictionCoeff[kIntakeDuct] = coefficient; });
    const double lumped =
        LostMomentum(c.cells, [&](DuctMeshes& s) { SetRunnerLoss(s, kIntakeDuct, coefficient); });
    ASSERT_GT(pipe, 0);
    EXPECT_NEAR(lumped - pipe, kLumpedLossFactor * c.counted * (spread - pipe),
                0.01 * (spread - pipe));
  }
}

}  // namespace
}  // namespace vm
