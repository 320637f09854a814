// The valve-train dynamics editor's rules.
#include "editors/dynamics_rules.h"

#include <gtest/gtest.h>

namespace vm {
namespace {

// Checks the lookup rules that tell the dynamics editor which items to enable, caption, store or
// offer a Calc button for. The items form two sides of seven, so item n + 7 follows the same rule
// as item n on the other side.
TEST(DynamicsRules, TheValveTrainTypeDecidesTheFollowerItems) {
  const FollowerRule bucket = FollowerRuleFor(1);
  EXPECT_EQ(bucket.itemsEnabled, false);
  EXPECT_FALSE(bucket.massCaption);
  for (int type : {0, 4}) {
    const FollowerRule r = FollowerRuleFor(type);
    EXPECT_EQ(r.massCaption, "Eff Lifter Mass, gms") << type;
    EXPECT_EQ(r.itemsEnabled, true);
    EXPECT_EQ(r.massCalcEnabled, true);
  }
  for (int type : {2, 3}) {
    const FollowerRule r = FollowerRuleFor(type);
    EXPECT_EQ(r.massCaption, "Rocker Arm Mass, gms") << type;
    EXPECT_EQ(r.itemsEnabled, true);
    EXPECT_EQ(r.massCalcEnabled, false);
    EXPECT_NE(r.massHelp->find("pivots"), std::string::npos);
  }
  for (int type : {-1, 5}) {
    const FollowerRule r = FollowerRuleFor(type);
    // The fields are optional values: an unknown type sets none of them, which differs from the
    // bucket's explicit false.
    EXPECT_FALSE(r.massCaption || r.itemsEnabled || r.massCalcEnabled) << type;
  }
}

TEST(DynamicsRules, LifterStiffnessIsNeverStored) {
  for (int item = 0; item < 14; ++item) {
    // Item 11 is item 4 on the second side.
    EXPECT_EQ(NeverStoredDynamicsItem(item), item == 4 || item == 11) << item;
  }
}

TEST(DynamicsRules, CalcButtonsByItemAndSide) {
  const struct {
    int item, menu, side;
  } cases[] = {{1, 30, 0}, {2, 31, 0}, {3, 32, 0},  {5, 34, 0},  {6, 34, 0},
               {8, 30, 1}, {9, 31, 1}, {10, 32, 1}, {12, 34, 1}, {13, 34, 1}};
  // Items 5 and 6 share menu 34, and so do 12 and 13.
  for (const auto& c : cases) {
    EXPECT_EQ(DynamicsCalcMenu(c.item), c.menu) << c.item;
    EXPECT_EQ(DynamicsCalcSide(c.item), c.side) << c.item;
  }
  EXPECT_EQ(DynamicsCalcMenu(0), 0);
  EXPECT_EQ(DynamicsCalcMenu(4), 0);
  EXPECT_EQ(DynamicsCalcMenu(11), 0);
}

}  // namespace
}  // namespace vm
