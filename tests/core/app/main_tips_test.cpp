// The tips the main window's activation shows: the read-me tip after two
// calculations, once a run, and the manual tip a few activations after the
// import offer.
#include <gtest/gtest.h>

#include "help/help_tips.h"
#include "main_window_fixture.h"

namespace vm::testing {
namespace {

using ActivationTipsTest = MainWindowTest;

TEST_F(ActivationTipsTest, ReadmeTipOnlyAfterTwoCalculationsAndOnceARun) {
  ActivateMain(Context(), true);
  shell.CalcCount = 1;
  EXPECT_FALSE(ActivateMain(Context(), true).showReadmeTip);
  shell.CalcCount = 2;
  EXPECT_FALSE(ActivateMain(Context(), false).showReadmeTip);  // results in front
  EXPECT_TRUE(ActivateMain(Context(), true).showReadmeTip);
  EXPECT_EQ(config.HelpTipStates[kReadmeTip], kTipShownThisRun);
  EXPECT_FALSE(ActivateMain(Context(), true).showReadmeTip);
}

TEST_F(ActivationTipsTest, ReadmeTipWaitsWhileASavedTestIsShown) {
  ActivateMain(Context(), true);
  shell.CalcCount = 3;
  shell.CurrentComponent = kSavedTestShown;
  EXPECT_FALSE(ActivateMain(Context(), true).showReadmeTip);
}

TEST_F(ActivationTipsTest, ManualTipComesOnTheFourthActivationAfterTheOffer) {
  int offerAt = 0, tipAt = 0;
  for (int i = 1; i <= 20; ++i) {
    const ActivationSteps steps = ActivateMain(Context(), true);
    if (steps.offerImport) offerAt = i;
    if (steps.showManualTip) {
      EXPECT_EQ(tipAt, 0) << "shown twice";
      tipAt = i;
    }
  }
  EXPECT_EQ(offerAt, 8);
  EXPECT_EQ(tipAt, 12);
  // Its own buttons mark it, not the activation.
  EXPECT_EQ(config.HelpTipStates[kManualTip], kTipMayShow);
}

// Missed because a command took the user to another window first, the
// manual tip comes with the next activation, and then not again.
TEST_F(ActivationTipsTest, AMissedManualTipComesWithTheNextActivation) {
  int shown = 0;
  for (int i = 1; i <= 12; ++i) shown += ActivateMain(Context(), true).showManualTip ? 1 : 0;
  ASSERT_EQ(shown, 1);
  ManualTipMissed(run);
  EXPECT_TRUE(ActivateMain(Context(), true).showManualTip);
  for (int i = 0; i < 20; ++i) EXPECT_FALSE(ActivateMain(Context(), true).showManualTip);
}

TEST_F(ActivationTipsTest, ManualTipNeverAgainIsKept) {
  config.HelpTipStates[kManualTip] = kTipNeverAgain;
  for (int i = 0; i < 20; ++i) EXPECT_FALSE(ActivateMain(Context(), true).showManualTip);
}

}  // namespace
}  // namespace vm::testing
