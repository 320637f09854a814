// The preference catalogue: exact captions and items of a sample of
// elements, the generated lists at their ends, and the tabs covering every
// list once.
#include "prefs/pref_catalogue.h"

#include <gtest/gtest.h>

#include <set>

namespace vm {
namespace {

// Compares the catalogue of preference lists and text boxes with texts and counts written out
// here. An ItemCase names one item of one list, in inches or in millimetres, and the text it must
// show. Lists built by a formula are sampled at their ends and around an item that stands out of
// order, since a wrong start or step shows there. The last test looks from the tabs' side:
// together they must hold each list and each box once.
struct ItemCase {
  int element;
  bool metric;
  int item;
  const char* text;
};

TEST(PrefCatalogue, ItemsOfSampleElements) {
  // In the graph width list item 0 is 100% and the run starts at item 1, from 70% to 130% in 12
  // steps of 5. The clearance lists are built alike: item n from 1 on is (n - 1) x .010, so item
  // 21 is .200. The metric list has round steps of its own, .100 each, and is no conversion of the
  // inch values.
  const ItemCase cases[] = {
      {kPrefAutoLinkProgram, false, 1, "Auto-Link to Dravek v3.2"},
      {kPrefAutoLinkProgram, false, 5, "Not Used"},
      {kPrefOldCalcMatch, false, 1, "Closely match old v2.1 results"},
      {kPrefPrintedGraphWidth, false, 0, "100%"},
      {kPrefPrintedGraphWidth, false, 1, "70%"},
      {kPrefPrintedGraphWidth, false, 13, "130%"},
      {kPrefLifterStiffnessFactor, false, 0, "1.0"},
      {kPrefLifterStiffnessFactor, false, 12, "7.0"},
      {kPrefOhcRockerStiffnessFactor, false, 1, "1.5"},
      {kPrefExternalDriveIndex, false, 0, "A:"},
      {kPrefExternalDriveIndex, false, 25, "Z:"},
      {kPrefIntakeValveClearanceGoal, false, 0, ".100"},
      {kPrefIntakeValveClearanceGoal, false, 1, ".000"},
      {kPrefIntakeValveClearanceGoal, false, 2, ".010"},
      {kPrefIntakeValveClearanceGoal, false, 21, ".200"},
      {kPrefExhaustValveClearanceGoal, true, 0, "1.00"},
      {kPrefExhaustValveClearanceGoal, true, 1, ".000"},
      {kPrefExhaustValveClearanceGoal, true, 2, ".100"},
      {kPrefExhaustValveClearanceGoal, true, 21, "2.000"},
      {kPrefSendCurveMode, false, 5, "Automatically Jump to Cogwell Plus"},
      {kPrefHistoryLogSize, false, 3, "100"},
      {kPrefMetricUnits, false, 1, "Millimeters"},
  };
  for (const ItemCase& c : cases) {
    const auto items = PrefItems(c.element, c.metric);
    // Stops before the next line could read past the end of a list that is too short.
    ASSERT_LT(c.item, static_cast<int>(items.size())) << c.element;
    EXPECT_EQ(items[static_cast<std::size_t>(c.item)], c.text) << c.element << " item " << c.item;
  }
}

TEST(PrefCatalogue, ListLengths) {
  EXPECT_EQ(PrefItems(kPrefPrintedGraphWidth).size(), 14u);
  EXPECT_EQ(PrefItems(kPrefLifterStiffnessFactor).size(), 13u);
  EXPECT_EQ(PrefItems(kPrefExternalDriveIndex).size(), 26u);
  // 22 items: the one out of order and 21 from the run.
  EXPECT_EQ(PrefItems(kPrefIntakeValveClearanceGoal, true).size(), 22u);
  EXPECT_EQ(PrefItems(kPrefAutoLinkProgram).size(), 7u);
  // A list with fewer than two items would leave nothing to choose.
  for (int element = 0; element < kPrefListCount; ++element) {
    EXPECT_GE(PrefItems(element).size(), 2u) << element;
  }
  // The first number past the last list gives an empty list, not an error.
  EXPECT_TRUE(PrefItems(kPrefListCount).empty());
}

TEST(PrefCatalogue, Captions) {
  EXPECT_EQ(PrefCaption(kPrefPrintedGraphWidth), "Printed Graph Width, % of Page");
  EXPECT_EQ(PrefCaption(kPrefAutoLinkProgram), "Auto-Link to Vehicle Program");
  EXPECT_EQ(PrefCaption(kPrefCommonListMode),
            "Use Old v2.1's 'Common List' as Method of Picking which Saved Files to Graph");
  // An empty caption is allowed, so it can't serve as a sign that an element is missing.
  EXPECT_EQ(PrefCaption(kPrefEnlargeMainScreen), "");
  EXPECT_EQ(PrefBoxCaption(kPrefBoxTestPressure), "Default Test Pres. for Flow Data");
  EXPECT_EQ(PrefBoxLimit(kPrefBoxFlowBenchFolder), 40);
  EXPECT_EQ(PrefBoxLimit(kPrefBoxTitle1), 28);
}

TEST(PrefCatalogue, TabsHoldEveryListAndBoxOnce) {
  // A multiset keeps repeats, so a list put on two tabs shows up in the counts below.
  std::multiset<int> lists, boxes;
  for (const PrefTab& tab : PrefTabs()) {
    lists.insert(tab.lists.begin(), tab.lists.end());
    boxes.insert(tab.boxes.begin(), tab.boxes.end());
  }
  // The total and the count of 1 for each element belong together: the first rules out numbers
  // that are no list, the second gaps and repeats.
  ASSERT_EQ(lists.size(), static_cast<std::size_t>(kPrefListCount));
  for (int element = 0; element < kPrefListCount; ++element) EXPECT_EQ(lists.count(element), 1u);
  // Both sides are sorted by the multiset, so the order of the boxes on the tabs does not matter.
  EXPECT_EQ(boxes, std::multiset<int>(std::begin(kPrefBoxes), std::end(kPrefBoxes)));
  ASSERT_EQ(PrefTabs().size(), 6u);
  EXPECT_EQ(PrefTabs()[5].caption, "Calculations, cont");
}

}  // namespace
}  // namespace vm
