// The graph state's rules: default line colours, user colours, the colour
// table, set numbering, chain forcing and multi-RPM sets.
#include "graphs/graph_state.h"

#include <gtest/gtest.h>

#include <vector>

#include "graphs/graph_colors.h"
#include "settings/preferences.h"

namespace vm {
namespace {

// Checks the rules that give graph lines their numbers and colours, and the limits on how many
// sets a graph holds. Range, Join and DefaultColors build whole colour sequences, so the default
// colours are compared as lists over the sets from 1 to kMaxChainSets, not one by one. The
// remaining tests fill a fresh GraphState or Preferences and check what a rule returns or changes.
std::vector<int> Range(int from, int to) {
  std::vector<int> v;
  for (int n = from; n <= to; ++n) v.push_back(n);
  return v;
}

// Keeps the order of the parts, which matters because position 0 of the list belongs to set 1.
std::vector<int> Join(std::vector<std::vector<int>> parts) {
  std::vector<int> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

std::vector<int> DefaultColors(int background) {
  std::vector<int> colors;
  for (int set = 1; set <= kMaxChainSets; ++set) colors.push_back(DefaultSetColor(background, set));
  return colors;
}

// Seven colours come from each block of eight, so five blocks serve 35 sets and set 36 gets 49.
TEST(DefaultSetColor, OnBlackSkipsTheMultiplesOf8From16) {
  EXPECT_EQ(DefaultColors(0),
            Join({Range(9, 15), Range(17, 23), Range(25, 31), Range(33, 39), Range(41, 47), {49}}));
}

// Left out are the numbers whose remainder by 16 is 0, 7 or 15, that is black, grey and white. So
// 9 to 14 serve six sets, set 7 gets 17 and set 8 gets 18, one later than on black.
TEST(DefaultSetColor, OnGreyAndWhiteAlsoSkipsWhite) {
  const std::vector<int> light = Join(
      {Range(9, 14), Range(17, 22), Range(24, 30), Range(33, 38), Range(40, 46), Range(49, 52)});
  EXPECT_EQ(DefaultColors(15), light);
  EXPECT_EQ(DefaultColors(7), light);
  EXPECT_EQ(DefaultSetColor(0, 8), 17);
  EXPECT_EQ(DefaultSetColor(15, 8), 18);
}

TEST(DefaultSetColor, NeverGivesTheBackgroundOrAColourBeyondTheTable) {
  for (int background : {0, 7, 15}) {
    for (int set = 1; set <= kMaxChainSets; ++set) {
      const int color = DefaultSetColor(background, set);
      EXPECT_LT(color, kGraphColorCount);
      // Compares the RGB values, as the palette repeats: 23 differs from 7 as a number but looks
      // the same.
      EXPECT_NE(GraphColorRgb(color), GraphColorRgb(background)) << background << " " << set;
    }
  }
}

TEST(SetLineColor, TakesTheUserTableOfTheBackgroundWhenChosen) {
  Preferences prefs;
  // The first index picks the background: 1 for black (0), 2 for white (15) and 3 for grey (7).
  // The second is the set number.
  prefs.UserLineColors[1][3] = 4;
  prefs.UserLineColors[2][3] = 5;
  prefs.UserLineColors[3][3] = 6;
  EXPECT_EQ(SetLineColor(0, 3, prefs), DefaultSetColor(0, 3));
  prefs.UserColorsFlag = 1;
  EXPECT_EQ(SetLineColor(0, 3, prefs), 4);
  EXPECT_EQ(SetLineColor(15, 3, prefs), 5);
  EXPECT_EQ(SetLineColor(7, 3, prefs), 6);
}

TEST(GraphColorRgb, IsThePaletteRepeatedEvery16) {
  EXPECT_EQ(GraphColorRgb(0), 0x000000u);
  EXPECT_EQ(GraphColorRgb(4), 0x800000u);
  EXPECT_EQ(GraphColorRgb(7), 0xC0C0C0u);
  EXPECT_EQ(GraphColorRgb(8), 0x808080u);
  EXPECT_EQ(GraphColorRgb(12), 0xFF0000u);
  EXPECT_EQ(GraphColorRgb(15), 0xFFFFFFu);
  for (int n = 16; n < kGraphColorCount; ++n) EXPECT_EQ(GraphColorRgb(n), GraphColorRgb(n % 16));
  EXPECT_EQ(GraphColorRgb(-1), GraphColorRgb(15));
}

TEST(GraphSets, NumberTestsThenTypesFrom1) {
  EXPECT_EQ(GraphSetNumber(0, 0, 3), 1);
  EXPECT_EQ(GraphSetNumber(0, 2, 3), 3);
  // Test 2 and type 1, both counted from 0, with three types per test give 2 * 3 + 1 + 1 = 8.
  EXPECT_EQ(GraphSetNumber(2, 1, 3), 8);
  EXPECT_EQ(GraphSetNumber(35, 0, 1), kMaxChainSets);
  EXPECT_EQ(MaxGraphSets(false), 30);
  EXPECT_EQ(MaxGraphSets(true), 36);
}

TEST(GraphSets, ChainResultsForceTorqueOrPowerAgainstRpm) {
  GraphState state;
  state.CycleGraphFlag = 1;
  // Type 5 is neither torque (0) nor power (1) and is forced to 1; a type already at 0 must
  // survive the second call.
  state.SingleRpmType = 5;
  state.MultiRpmFlag = 1;
  ApplyChainRules(state);
  EXPECT_EQ(state.ComparisonFlag, 1);
  EXPECT_EQ(state.CycleGraphFlag, 0);
  EXPECT_EQ(state.SingleGraphFlag, 1);
  EXPECT_EQ(state.SingleRpmType, 1);
  EXPECT_EQ(state.MultiRpmFlag, 0);
  state.SingleRpmType = 0;
  ApplyChainRules(state);
  EXPECT_EQ(state.SingleRpmType, 0);
}

TEST(GraphSets, MultiRpmListEndsAtItsFirstZeroAndHolds20) {
  GraphState state;
  EXPECT_EQ(MultiRpmSetCount(state), 0);
  state.MultiRpmList[0] = 3000;
  state.MultiRpmList[1] = 4000;
  // Entry 2 stays zero, so the 6000 behind the gap is not counted.
  state.MultiRpmList[3] = 6000;
  EXPECT_EQ(MultiRpmSetCount(state), 2);
  // Fills 21 entries with no zero among them, so only the cap can end the count.
  for (int i = 0; i < 21; ++i) state.MultiRpmList[i] = 2000 + 100 * i;
  EXPECT_EQ(MultiRpmSetCount(state), kMaxMultiRpmSets);
}

TEST(GraphState, NameTablesHoldEveryChainSet) {
  GraphState state;
  EXPECT_EQ(state.SetNames.size(), static_cast<std::size_t>(kMaxChainSets));
  EXPECT_EQ(state.window.HiddenLines.size(), static_cast<std::size_t>(kMaxChainSets));
  EXPECT_EQ(state.LineTypeNames.size(), 38u);
}

}  // namespace
}  // namespace vm
