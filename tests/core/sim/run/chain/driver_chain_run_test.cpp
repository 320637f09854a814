/*
 * Runs whole chains through the driver with fake models and a fake host, and checks what each run
 * was given and what is left afterwards. The fake models record the spec texts and labels of each
 * pass, and the fake host records messages, captions and progress. However a chain ends, finished,
 * abandoned or stopped on an error, the specs it varied must hold the user's own texts again.
 */
#include <gtest/gtest.h>

#include "core/sim/run/driver/driver_fakes.h"

namespace vm {
namespace {

class DriverChainRun : public ::testing::Test, public testing::DriverFixture {
 protected:
  void SetUp() override {
    // Intake runner length over 3 values, header length over 4.
    SetChain(0, 3, "5", ".5", 3, 4, "30", "-2");
    // The order here is the order of watchedTexts in each recorded pass: 0 is the runner, 1 the
    // header.
    models.watchedSlots = {slot::IntakeRunnerLength, slot::HeaderPrimaryLength};
  }
};

TEST_F(DriverChainRun, ThreeByFourGivesTwelveRunsAndRestoresTheSpecs) {
  home.Write("PLOTDATA/PLOTDATA.TMP", "the last single run");
  ASSERT_TRUE(Calculate());

  ASSERT_EQ(models.passes.size(), 12u);
  for (int f = 1; f <= 12; ++f) {
    SCOPED_TRACE(f);
    const auto& pass = models.passes[f - 1];
    // The first spec changes fastest and the second moves on after each full round of the first.
    // Run 5 has i0 = 4 % 3 = 1 and i1 = 4 / 3 = 1, so runner 5.5 and header 28.
    const int i0 = (f - 1) % 3, i1 = (f - 1) / 3;
    const std::string runner = PlainText(5 + 0.5 * i0), header = PlainText(30 - 2 * i1);
    EXPECT_EQ(pass.chainFlag, f);
    EXPECT_EQ(pass.watchedTexts[0], runner);
    EXPECT_EQ(pass.watchedTexts[1], header);
    EXPECT_EQ(pass.labels[0], "Chain # " + SignedText(f));
    EXPECT_EQ(pass.labels[1], "IRL=" + runner);
    EXPECT_EQ(pass.labels[2], "HL=" + header);
  }
  // 12 runs at 3 RPMs each.
  EXPECT_EQ(models.points.size(), 36u);
  EXPECT_EQ(engine.SpecStore[slot::IntakeRunnerLength], "6.5");
  EXPECT_EQ(engine.SpecStore[slot::HeaderPrimaryLength], "30");
  // The flag ends one past the last run, not on it.
  EXPECT_EQ(shell.ChainFlag, 13);
  EXPECT_EQ(results->RpmPointCount, 3);
  // The rows the reduction of the last chain run left: its last row + 1.
  EXPECT_EQ(results->ResultRowCount, 37);
  EXPECT_FALSE(results->Status.Failed());
  EXPECT_EQ(shell.ResultsState, kResultsCurrent);
  EXPECT_EQ(shell.TestTitle, "Test Results [Untitled]");
  EXPECT_EQ(shell.HistoryPendingFlag, 0);
  EXPECT_EQ(shell.AutoLinkPendingFlag, 0);
  EXPECT_EQ(models.singleRunsFinished, 0);
  // A chain run records no cycle and leaves the last single run's file.
  EXPECT_EQ(home.Read("PLOTDATA/PLOTDATA.TMP"), "the last single run");
  // All converged: no message.
  EXPECT_TRUE(host.prompter.shown.empty());

  const auto& chainBar = host.bars[ProgressBar::Chain];
  ASSERT_EQ(chainBar.size(), 13u);
  // The bar is set at the start of each run and once after the last, hence 13 values for 12 runs:
  // 0 first, 2587.5 at run 7, the full 5175 at the end.
  for (int f = 1; f <= 13; ++f) EXPECT_DOUBLE_EQ(chainBar[f - 1], (f - 1) / 12.0 * 5175);
  EXPECT_EQ(host.captions[ProgressCaption::Frame], "Chain Calculations");
  EXPECT_EQ(host.captions[ProgressCaption::ChainSpecName1], "Intake Runner Length");
  EXPECT_EQ(host.captions[ProgressCaption::ChainSpecName2], "Header Length");
  EXPECT_EQ(host.places.at(0), std::make_pair(2030, 4625));
  EXPECT_FALSE(host.tuningButtonEnabled);
}

TEST_F(DriverChainRun, UnreliablePointsAreListedAtTheEnd) {
  // A stubborn point gets a value that grows with each cycle, so it never settles; the others get
  // a constant and converge.
  models.cycleScript = [](int chainFlag, int rpm, int cycle) {
    const bool stubborn = (chainFlag == 2 && rpm >= 2500) || (chainFlag == 11 && rpm == 2000);
    return std::make_pair(stubborn ? 0.002 * (1 + 0.02 * cycle) : 0.002, 1000.0);
  };
  ASSERT_TRUE(Calculate());
  ASSERT_EQ(host.prompter.shown.size(), 1u);
  EXPECT_EQ(host.prompter.shown[0].text,
            "Reliable answers could not be found (Calc Error not 0) at the following RPMs:\r\r"
            "Ch#2: 2500, 3000,   Ch#11: 2000\r\rDo not trust results at these RPMs.");
  EXPECT_EQ(host.prompter.shown[0].buttons, Buttons::OK);
  // With 3 points to a run, index 4 is the second RPM of run 2, which is 2500. It uses up all 15
  // cycles and keeps its error.
  EXPECT_EQ(models.points[4].cycles, 15);
  EXPECT_GT(models.points[4].calcError, 0);
}

TEST_F(DriverChainRun, AbandonRestoresTheSpecsAndPublishesNothing) {
  // The results of an earlier run were shown; the chain has unreliable
  // points before it is abandoned.
  shell.ResultsState = kResultsCurrent;
  models.cycleScript = [](int chainFlag, int, int cycle) {
    return std::make_pair(chainFlag == 2 ? 0.002 * (1 + 0.02 * cycle) : 0.002, 1000.0);
  };
  // The stop comes once the fifth pass is recorded, when the specs stand at 5.5 and 28, so the
  // texts checked below show a real restore.
  host.stopWhen = [this] { return models.passes.size() == 5 ? 2 : 0; };
  // Calculate returns true for an abandoned run as well; only the status tells how it ended.
  ASSERT_TRUE(Calculate());
  EXPECT_EQ(results->Status, RunStatus{RunFailure::Abandoned});
  EXPECT_EQ(shell.ResultsState, kResultsNone);
  // Lost as the question promised: nothing left to show, send or save,
  // and no word on the reliability of results that are gone.
  EXPECT_EQ(results->RpmPointCount, 0);
  EXPECT_TRUE(host.prompter.shown.empty());
  EXPECT_EQ(shell.ChainFlag, 5);
  EXPECT_EQ(engine.SpecStore[slot::IntakeRunnerLength], "6.5");
  EXPECT_EQ(engine.SpecStore[slot::HeaderPrimaryLength], "30");
}

// Chaining the advance moves both centerlines about their middle, 110 for 106 and 114: an advance
// of 3 gives 107 and 113. All three slots must therefore be put back together.
TEST_F(DriverChainRun, AChainedCamAdvanceIsPutBackWithBothCenterlines) {
  SetChain(1, 2, "0", "3", 0, 0, "", "");
  models.watchedSlots = {slot::CamAdvance, slot::IntakeCenterline, slot::ExhaustCenterline};
  ASSERT_TRUE(Calculate());
  ASSERT_EQ(models.passes.size(), 2u);
  EXPECT_EQ(models.passes[1].watchedTexts, (std::vector<std::string>{"3", "107", "113"}));
  // With one spec chained, the second label is 12 blanks.
  EXPECT_EQ(models.passes[1].labels[2], std::string(12, ' '));
  EXPECT_EQ(engine.SpecStore[slot::CamAdvance], "4.0 Advance");
  EXPECT_EQ(engine.SpecStore[slot::IntakeCenterline], "106");
  EXPECT_EQ(engine.SpecStore[slot::ExhaustCenterline], "114");
}

TEST_F(DriverChainRun, AMissingChainListEndsTheRunWithItsMessage) {
  std::filesystem::remove(home.path() / "CALC" / "chain.spc");
  ASSERT_TRUE(Calculate());
  EXPECT_EQ(results->Status, RunStatus{RunFailure::StoppedOnError});
  // The list is read before the first run, so the flag stays 0, no pass is made and the specs are
  // untouched.
  EXPECT_EQ(shell.ChainFlag, 0);
  EXPECT_TRUE(models.passes.empty());
  ASSERT_EQ(host.prompter.shown.size(), 1u);
  EXPECT_NE(host.prompter.shown[0].text.find("chain.spc"), std::string::npos);
  EXPECT_EQ(engine.SpecStore[slot::IntakeRunnerLength], "6.5");
}

}  // namespace
}  // namespace vm
