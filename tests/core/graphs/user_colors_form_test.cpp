// The colours window's form: the default colours on each background, the
// automatic defaults, the stored set of the chosen background only, lines
// without a choice, and the background choice of any colour number.
#include "graphs/user_colors_form.h"

#include <gtest/gtest.h>

#include <vector>

#include "settings/config_data.h"
#include "settings/preferences.h"

namespace vm {
namespace {

// Both ends are included, so Range(9, 14) gives six numbers. A from above to gives an empty list.
std::vector<int> Range(int from, int to) {
  std::vector<int> v;
  for (int i = from; i <= to; ++i) v.push_back(i);
  return v;
}

std::vector<int> Joined(std::initializer_list<std::vector<int>> parts) {
  std::vector<int> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

std::vector<int> Lines(const UserColorsForm& form) {
  return std::vector<int>(form.lines.begin(), form.lines.end());
}

struct DefaultsCase {
  int graphBackColor;
  std::vector<int> lines;
};

class DefaultColors : public testing::TestWithParam<DefaultsCase> {};

// Nothing is stored before the form opens, so the expected lists rest on a new Preferences holding
// no line colours. Comparing whole vectors checks the number of lines as well as their colours.
TEST_P(DefaultColors, AllZeroStoredColoursShowTheDefaults) {
  Preferences prefs;
  ConfigData config;
  config.GraphBackColor = GetParam().graphBackColor;
  EXPECT_EQ(Lines(OpenUserColorsForm(prefs, config)), GetParam().lines);
}

// The parts add up to 48 lines: 6 + 6 + 7 + 6 + 7 + 15 + 1. The list for black below comes to 48
// as well, 6 * 7 + 6. White (15) and 7 share this list.
const std::vector<int> kOnLight =
    Joined({Range(9, 14), Range(1, 6), Range(8, 14), Range(1, 6), Range(8, 14), Range(1, 15), {0}});

INSTANTIATE_TEST_SUITE_P(
    Backgrounds, DefaultColors,
    testing::Values(DefaultsCase{0, Joined({Range(9, 15), Range(1, 7), Range(9, 15), Range(1, 7),
                                            Range(9, 15), Range(1, 7), Range(8, 13)})},
                    DefaultsCase{15, kOnLight}, DefaultsCase{7, kOnLight}));

struct Stored {
  Stored() {
    // Set 1 gets 4 on odd lines and 3 on even ones, set 2 gets 7 and 6, set 3 gets 10 and 9. The
    // sets have no value in common, so a colour seen in the form tells which set it came from.
    // Sets and lines both count from 1 here.
    for (int set = 1; set <= 3; ++set)
      for (int n = 1; n <= 50; ++n) prefs.UserLineColors[set][n] = set * 3 + n % 2;
  }
  Preferences prefs;
  ConfigData config;
};

TEST(UserColors, BackgroundChoiceOfAnyColourNumber) {
  EXPECT_EQ(BackgroundChoiceOf(0), 0);
  EXPECT_EQ(BackgroundChoiceOf(15), 1);
  EXPECT_EQ(BackgroundChoiceOf(7), 2);
  // 3 is none of the three backgrounds above and falls to choice 1, the same as white.
  EXPECT_EQ(BackgroundChoiceOf(3), 1);
}

TEST(UserColors, OkOnWhiteStoresSetTwoOnly) {
  Stored s;
  // This is a copy of all the sets, taken before the store, so the checks below compare against
  // the old colours.
  const auto before = s.prefs.UserLineColors;
  UserColorsForm form = OpenUserColorsForm(s.prefs, s.config);
  EXPECT_EQ(form.lines[0], 4);
  ChooseBackground(form, 1, s.prefs);
  EXPECT_EQ(form.lines[0], 7);
  ChooseLineColor(form, 5, 12);
  form.useUserColors = 1;
  StoreUserColors(form, s.prefs, s.config);
  EXPECT_EQ(s.config.GraphBackColor, 15);
  EXPECT_EQ(s.prefs.UserColorsFlag, 1);
  EXPECT_EQ(s.prefs.UserLineColors[2][5], 12);
  EXPECT_EQ(s.prefs.UserLineColors[2][4], before[2][4]);
  EXPECT_EQ(s.prefs.UserLineColors[1], before[1]);
  EXPECT_EQ(s.prefs.UserLineColors[3], before[3]);
  // Lines 49 and 50 are not the window's.
  EXPECT_EQ(s.prefs.UserLineColors[2][49], before[2][49]);
}

TEST(UserColors, SwitchingTheBackgroundBackDropsTheEdits) {
  Stored s;
  UserColorsForm form = OpenUserColorsForm(s.prefs, s.config);
  ChooseLineColor(form, 1, 14);
  ChooseBackground(form, 1, s.prefs);
  ChooseBackground(form, 0, s.prefs);
  EXPECT_EQ(form.lines[0], 4);
}

TEST(UserColors, TooFewColouredLinesBringTheDefaults) {
  Stored s;
  s.prefs.UserLineColors[1].fill(0);
  s.prefs.UserLineColors[1][1] = 5;
  s.prefs.UserLineColors[1][2] = 6;
  s.prefs.UserLineColors[1][3] = 7;
  UserColorsForm form = OpenUserColorsForm(s.prefs, s.config);
  EXPECT_EQ(form.lines[0], 5);
  EXPECT_EQ(form.lines[3], 0);
  ChooseLineColor(form, 1, 0);
  EXPECT_EQ(form.lines[0], 9);  // the default of line 1 on black
  EXPECT_EQ(form.lines[3], 12);
}

TEST(UserColors, ALineWithoutAChoiceKeepsItsStoredColour) {
  Stored s;
  s.prefs.UserLineColors[1][7] = 22;  // damaged
  UserColorsForm form = OpenUserColorsForm(s.prefs, s.config);
  EXPECT_EQ(form.lines[6], -1);
  form.lines[7] = -1;
  StoreUserColors(form, s.prefs, s.config);
  EXPECT_EQ(s.prefs.UserLineColors[1][8], 3);   // as stored
  EXPECT_EQ(s.prefs.UserLineColors[1][7], 15);  // never left outside 0..15
  // A stored colour outside 0..15 leaves the line as it showed.
  ChooseLineColor(form, 7, 2);
  s.prefs.UserLineColors[1][7] = -4;
  ChooseBackground(form, 0, s.prefs);
  EXPECT_EQ(form.lines[6], 2);
}

}  // namespace
}  // namespace vm
