// First-use tips: their states through a configuration write and read, the
// restart, and the layouts that differ from the design.
#include "help/help_tips.h"

#include <gtest/gtest.h>

#include "engine/engine_data.h"
#include "settings/config_file.h"
#include "support/temp_folder.h"

namespace vm {
namespace {

TEST(HelpTipStates, ShownThisRunComesBackNeverAgainLasts) {
  testing::TempFolder folder;
  ConfigData config;
  EngineData engine;
  // A tip answered with false is hidden for the rest of this run only, while true hides it for
  // good. Both answers go through the file, and only the second may come back as hidden.
  AnswerTip(config, kReadmeTip, false);
  AnswerTip(config, kManualTip, true);
  EXPECT_FALSE(TipMayShow(config, kReadmeTip));
  ASSERT_TRUE(ReadWriteConfig(0, config, engine, folder.path()));
  // A second, fresh ConfigData plays the next run, so the never-again state found in it can only
  // have come from the file. The first argument of ReadWriteConfig is 0 to write and 1 to read.
  ConfigData next;
  ASSERT_TRUE(ReadWriteConfig(1, next, engine, folder.path()));
  EXPECT_TRUE(TipMayShow(next, kReadmeTip));
  EXPECT_EQ(next.HelpTipStates[kManualTip], kTipNeverAgain);
  EXPECT_FALSE(TipMayShow(next, kManualTip));
}

TEST(HelpTipStates, RestartClearsAllButTheLastTip) {
  ConfigData config;
  config.HelpTipStates.fill(kTipNeverAgain);
  RestartHelpTips(config);
  // The table's numbers run from 0 to 40. The restart clears 0 to 39 and must leave 40 as it was.
  for (int i = 0; i < 40; ++i) EXPECT_EQ(config.HelpTipStates[i], kTipMayShow) << i;
  EXPECT_EQ(config.HelpTipStates[40], kTipNeverAgain);
}

TEST(HelpTipStates, NumbersOutsideTheTableNeverShow) {
  ConfigData config;
  // -1 and 41 are the first numbers outside the table on either side. Asking about them gives
  // false, and answering 41 must not write past the end of the array.
  EXPECT_FALSE(TipMayShow(config, -1));
  EXPECT_FALSE(TipMayShow(config, 41));
  AnswerTip(config, 41, true);  // no effect, no fault
}

TEST(HelpTipLayout, ManualTipIsTallerAndCaptionedForTheManual) {
  const HelpTipView tip = HelpTipLayout(kManualTip);
  EXPECT_EQ(tip.caption, "User's Manual");
  EXPECT_EQ(tip.height, 3200);
  EXPECT_EQ(tip.left, 400);
  EXPECT_EQ(tip.top, 900);
  EXPECT_EQ(tip.labelLeft, 150);
  EXPECT_EQ(tip.buttonsTop, 2660);
  EXPECT_EQ(tip.checkTop, 2780);
  EXPECT_NE(tip.text.find("Display User's Manual"), std::string::npos);
}

TEST(HelpTipLayout, EachTipKeepsItsPlaceAndSize) {
  struct Case {
    int number, left, top, width, labelLeft, labelWidth;
    std::size_t lines;
  };
  // Only tip 0 has separate lines, three of them, though all five must have a text. The height of
  // 2700 is common to these tips, against 3200 for the manual's.
  const Case cases[] = {
      {0, 5035, 2355, 4380, 120, 4095, 3},  {5, 2000, 2500, 6480, 120, 6095, 0},
      {8, 1500, 1500, 4680, 120, 4095, 0},  {9, 1500, 1500, 7280, 120, 6695, 0},
      {10, 1500, 2000, 4680, 320, 3695, 0},
  };
  for (const Case& c : cases) {
    const HelpTipView tip = HelpTipLayout(c.number);
    EXPECT_EQ(tip.caption, "Velmora Pro v3.3 Tip") << c.number;
    EXPECT_EQ(tip.left, c.left) << c.number;
    EXPECT_EQ(tip.top, c.top) << c.number;
    EXPECT_EQ(tip.width, c.width) << c.number;
    EXPECT_EQ(tip.height, 2700) << c.number;
    EXPECT_EQ(tip.labelLeft, c.labelLeft) << c.number;
    EXPECT_EQ(tip.labelWidth, c.labelWidth) << c.number;
    EXPECT_EQ(tip.lines.size(), c.lines) << c.number;
    EXPECT_FALSE(tip.text.empty()) << c.number;
  }
}

}  // namespace
}  // namespace vm
