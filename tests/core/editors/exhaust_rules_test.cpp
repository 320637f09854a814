// The exhaust editor's rules: header sections by design, the collector
// model's options and stored text, the muffler rating and the menus of its
// calculation buttons.
#include "editors/exhaust_rules.h"

#include <gtest/gtest.h>

#include <array>

namespace vm {
namespace {

// Pins the exhaust editor's lookup rules against tables of expected answers, with no window or
// engine data involved. The item number is the key throughout: the design decides items 3 to 6,
// the collector option items 9 to 11, and a calculation button's item picks its menu. The tests
// share no state, so their order does not matter.
TEST(ExhaustRules, DesignEnablesItsHeaderSections) {
  // Items 3, 4, 5, 6 by design position.
  const std::pair<int, std::array<bool, 4>> cases[] = {{-1, {true, true, true, true}},
                                                       {0, {false, false, false, false}},
                                                       {1, {true, false, false, false}},
                                                       {2, {true, true, false, false}},
                                                       {3, {true, true, true, true}}};
  // Design -1 enables all four, as design 3 does, while 0 enables none. Item 5 under design 2
  // reads enabled[2], false.
  for (const auto& [design, enabled] : cases) {
    for (int item = 3; item <= 6; ++item) {
      EXPECT_EQ(HeaderSectionEnabled(item, design), enabled[static_cast<std::size_t>(item - 3)])
          << "design " << design << " item " << item;
    }
  }
}

// Blank text and option 0 map to each other; " 2" reads as 2, but 2 is written without the space.
TEST(ExhaustRules, CollectorModelReadAndStored) {
  EXPECT_EQ(CollectorOption(""), 0);
  EXPECT_EQ(CollectorOption("1"), 1);
  EXPECT_EQ(CollectorOption(" 2"), 2);
  for (const char* other : {"7", "-1", "1.5"}) EXPECT_FALSE(CollectorOption(other)) << other;
  EXPECT_EQ(CollectorModelText(0), "");
  EXPECT_EQ(CollectorModelText(1), "1");
  EXPECT_EQ(CollectorModelText(2), "2");

  // Items 9, 10, 11 by collector option.
  const std::pair<int, std::array<bool, 3>> cases[] = {
      {0, {false, false, false}}, {1, {true, false, false}}, {2, {true, true, true}}};
  // The item bounds must match the three flags, since item - 9 indexes them unchecked.
  for (const auto& [option, enabled] : cases) {
    for (int item = 9; item <= 11; ++item) {
      EXPECT_EQ(CollectorItemEnabled(item, option), enabled[static_cast<std::size_t>(item - 9)])
          << "option " << option << " item " << item;
    }
  }
}

TEST(ExhaustRules, OpenHeadersHaveNoMufflerRating) {
  EXPECT_FALSE(ExhaustCfmEnabled(true));
  EXPECT_TRUE(ExhaustCfmEnabled(false));
}

TEST(ExhaustRules, CalcMenusOfItsButtons) {
  const std::pair<int, int> cases[] = {{1, 14}, {3, 17},  {5, 17}, {7, 15},
                                       {8, 16}, {10, 17}, {11, 24}};
  for (auto [item, menu] : cases) EXPECT_EQ(ExhaustCalcMenu(item), menu) << item;
  // Walks the spec's own button list, so a button added there without a menu fails even if the
  // table above was not extended.
  for (int item : ExhaustEditorSpec().calcButtons) EXPECT_GT(ExhaustCalcMenu(item), 0) << item;
}

}  // namespace
}  // namespace vm
