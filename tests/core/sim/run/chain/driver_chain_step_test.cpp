/*
 * Drives a chain of runs one step at a time and checks what each step leaves behind. A plan holds
 * up to two chained specs in parallel arrays, and a run number counted from 1 picks the value of
 * each. Applying a step writes those values as text into the engine's spec store, the host's
 * progress captions and the run labels. The same engine, host and labels serve every step of a
 * test, so each step has to overwrite what the one before it left.
 */
#include <gtest/gtest.h>

#include "core/sim/run/driver/driver_fakes.h"
#include "sim/run/chain/chain_step.h"

namespace vm {
namespace {

// Fills entry 0 of each array and leaves entry 1 blank; a test that chains a second spec fills
// entry 1 itself and raises the spec count.
ChainPlan OneSpec(int section, int item, int runs, double start, double step) {
  ChainPlan plan;
  plan.ChainedSpecCount = 1;
  plan.ChainRunCounts = {runs, 0};
  plan.ChainStartValues = {start, 0};
  plan.ChainStepSizes = {step, 0};
  plan.ChainTotalRuns = runs;
  plan.ChainSpecSections = {section, 0};
  plan.ChainSpecItems = {item, 0};
  plan.ChainSpecAbbrevs = {"IRL", ""};
  return plan;
}

TEST(DriverChainStep, OneSpecStepsThroughItsValues) {
  EngineData engine;
  testing::ScriptedRunHost host;
  ChainRunLabels labels;
  const ChainPlan plan = OneSpec(3, 2, 4, 1.5, 0.25);
  // Start plus (flag - 1) steps: flag 3 gives 1.5 + 2 * 0.25, stored as "2" with no trailing
  // zeros.
  const char* expected[] = {"1.5", "1.75", "2", "2.25"};
  for (int flag = 1; flag <= 4; ++flag) {
    ApplyChainStep(plan, flag, engine, host, labels);
    EXPECT_EQ(engine.SpecStore[slot::IntakeRunnerLength], expected[flag - 1]);
    EXPECT_EQ(host.captions[ProgressCaption::ChainValue1], expected[flag - 1]);
    EXPECT_EQ(host.captions[ProgressCaption::ChainIndex1], " " + std::to_string(flag));
    EXPECT_EQ(host.captions[ProgressCaption::ChainIndex2], "");
  }
  // The labels are read after the loop, so they describe run 4 alone.
  EXPECT_EQ(labels[0], "Chain #  4");
  EXPECT_EQ(labels[1], "IRL=2.25");
  // With no second spec its label is 14 blanks.
  EXPECT_EQ(labels[2], std::string(14, ' '));
}

TEST(DriverChainStep, TheFirstOfTwoSpecsChangesFastest) {
  EngineData engine;
  testing::ScriptedRunHost host;
  ChainRunLabels labels;
  ChainPlan plan = OneSpec(3, 2, 3, 6, 1);
  plan.ChainedSpecCount = 2;
  plan.ChainRunCounts[1] = 2;
  plan.ChainStartValues[1] = 30;
  plan.ChainStepSizes[1] = -2;
  plan.ChainSpecSections[1] = 5;
  plan.ChainSpecItems[1] = 2;
  plan.ChainSpecAbbrevs[1] = "HL";
  // Zero-based steps, (flag - 1) % 3 and (flag - 1) / 3: flag 5 gives {1, 1}, so the values are 7
  // and 28.
  const std::pair<int, int> indices[] = {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}};
  for (int flag = 1; flag <= 6; ++flag) {
    SCOPED_TRACE(flag);
    const auto [i0, i1] = indices[flag - 1];
    ApplyChainStep(plan, flag, engine, host, labels);
    EXPECT_EQ(engine.SpecStore[slot::IntakeRunnerLength], std::to_string(6 + i0));
    EXPECT_EQ(engine.SpecStore[slot::HeaderPrimaryLength], std::to_string(30 - 2 * i1));
    EXPECT_EQ(host.captions[ProgressCaption::ChainIndex1], " " + std::to_string(i0 + 1));
    EXPECT_EQ(host.captions[ProgressCaption::ChainIndex2], " " + std::to_string(i1 + 1));
    EXPECT_EQ(labels[2], "HL=" + std::to_string(30 - 2 * i1));
  }
}

// The chained value is the cam's advance: half the difference of the
// centerlines, their mean (the lobe separation) kept as entered.
TEST(DriverChainStep, AChainedCamAdvanceKeepsTheLobeSeparation) {
  EngineData engine;
  testing::ScriptedRunHost host;
  ChainRunLabels labels;
  ChainPlan plan = OneSpec(6, 26, 3, 0, 2);
  plan.ChainSpecAbbrevs[0] = "CAdv";
  plan.ChainSavedTexts[0] = "4.0 Advance";
  plan.SavedIntakeCenterlines[0] = "106";
  plan.SavedExhaustCenterlines[0] = "114";
  // The saved centerlines average 110; intake is 110 less the advance and exhaust 110 plus it, so
  // an advance of 2 gives 108 and 112.
  const char* intake[] = {"110", "108", "106"};
  const char* exhaust[] = {"110", "112", "114"};
  for (int flag = 1; flag <= 3; ++flag) {
    ApplyChainStep(plan, flag, engine, host, labels);
    EXPECT_EQ(engine.SpecStore[slot::CamAdvance], std::to_string(2 * (flag - 1)));
    EXPECT_EQ(engine.SpecStore[slot::IntakeCenterline], intake[flag - 1]);
    EXPECT_EQ(engine.SpecStore[slot::ExhaustCenterline], exhaust[flag - 1]);
  }
  RestoreChainedSpecs(plan, engine);
  // The last step stored "4", so the saved text must come back word for word.
  EXPECT_EQ(engine.SpecStore[slot::CamAdvance], "4.0 Advance");
  EXPECT_EQ(engine.SpecStore[slot::IntakeCenterline], "106");
  EXPECT_EQ(engine.SpecStore[slot::ExhaustCenterline], "114");
}

}  // namespace
}  // namespace vm
