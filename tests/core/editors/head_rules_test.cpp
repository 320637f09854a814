// The head editor's flow-model choice per side and where its calculation
// buttons lead.
#include "editors/head_rules.h"

#include <gtest/gtest.h>

namespace vm {
namespace {

// The choice rests on the exact text, not on its number: " 1" and "1.0" both mean one, yet they
// fall to the flow table like an empty text. FlowModelText gives "1" without a leading blank, so
// what it returns reads back as the same choice.
TEST(HeadFlowModel, OnlyAPlainOneChoosesTheSingleCoefficient) {
  struct Case {
    const char* stored;
    bool single;
  };
  for (const Case& c : {Case{"1", true}, Case{"0", false}, Case{"", false}, Case{" 1", false},
                        Case{"1.0", false}}) {
    const bool single = UsesSingleFlowCoef(c.stored);
    EXPECT_EQ(single, c.single) << '"' << c.stored << '"';
    const FlowModelEnabling e = EnablingFor(single);
    EXPECT_EQ(e.flowTableButton, !c.single) << c.stored;
    EXPECT_EQ(e.singleFlowCoef, c.single) << c.stored;
  }
  EXPECT_EQ(FlowModelText(true), "1");
  EXPECT_EQ(FlowModelText(false), "0");
}

// Items 2, 4 and 5 share menus 3, 4 and 5 with items 10, 12 and 13, so only the side tells them
// apart.
TEST(HeadCalcButtons, MenusAndSides) {
  struct Case {
    int item, menu, side;
  };
  for (const Case& c : {Case{2, 3, 0}, Case{4, 4, 0}, Case{5, 5, 0}, Case{6, 6, 0}, Case{10, 3, 1},
                        Case{12, 4, 1}, Case{13, 5, 1}, Case{20, 35, 0}}) {
    EXPECT_EQ(HeadCalcMenu(c.item), c.menu) << c.item;
    EXPECT_EQ(HeadCalcSide(c.item), c.side) << c.item;
  }
  EXPECT_EQ(HeadEditorSpec().formName, "frmHead");
  EXPECT_EQ(HeadEditorSpec().component, 2);
}

}  // namespace
}  // namespace vm
