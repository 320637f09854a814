// The single data graph picker: the entries of each graph kind, the empty
// last RPM entry that cannot be picked, and what a pick stores.
#include "graphs/single_picker.h"

#include <gtest/gtest.h>

namespace vm {
namespace {

// Checks the list the picker offers and what accepting an entry writes back to GraphState.
// CycleGraphFlag decides which label table fills the list and which of the two stored types is
// read or changed. Names numbers its labels by table index, so an offset between list place and
// table index shows up in the text.
NameTables Names() {
  NameTables names;
  for (int i = 0; i < 26; ++i) names.CycleNames[i] = "channel " + std::to_string(i);
  for (int i = 0; i < 50; ++i) names.OutputLabels[i] = "row " + std::to_string(i);
  return names;
}

TEST(SinglePicker, RpmGraphsOfferFiftyRowsAfterRpmTheLastEmpty) {
  GraphState state;
  state.SingleRpmType = 48;
  const SinglePickerList list = SinglePickerEntries(state, Names());
  EXPECT_FALSE(list.cycle);
  ASSERT_EQ(list.entries.size(), 50u);
  // RPM entry i shows label i + 1, as label 0 is left out; the cycle list below has no such
  // offset.
  EXPECT_EQ(list.entries[0], "row 1");
  EXPECT_EQ(list.entries[48], "row 49");
  EXPECT_EQ(list.entries[49], "");
  EXPECT_EQ(list.selected, 48);
  EXPECT_EQ(list.listHeightTwips, 3735);
}

TEST(SinglePicker, CycleGraphsOfferEveryChannelAndTheXAxis) {
  GraphState state;
  state.CycleGraphFlag = 1;
  state.SingleCycleType = 25;
  state.CycleXAxis = 1;
  const SinglePickerList list = SinglePickerEntries(state, Names());
  EXPECT_TRUE(list.cycle);
  ASSERT_EQ(list.entries.size(), 26u);
  EXPECT_EQ(list.entries[25], "channel 25");
  EXPECT_EQ(list.selected, 25);
  EXPECT_EQ(list.xAxis, 1);
}

TEST(SinglePicker, APickStoresItsPlaceAndSwitchesToSingleGraphs) {
  struct Case {
    int cycle, entry, xAxis;
    bool stored;
    int rpmType, cycleType, storedXAxis;
  };
  // Refused picks are the empty RPM entry 49, -1 for no selection, and 26, one past the last
  // channel. A refused pick changes nothing, not even the x axis: the last case asks for 1 and
  // keeps 2. An x axis of -1 leaves the stored one alone while the pick itself still counts.
  for (const Case& c : {Case{0, 48, -1, true, 48, 3, 2}, Case{0, 49, -1, false, 7, 3, 2},
                        Case{0, -1, -1, false, 7, 3, 2}, Case{1, 0, 2, true, 7, 0, 2},
                        Case{1, 25, 0, true, 7, 25, 0}, Case{1, 5, -1, true, 7, 5, 2},
                        Case{1, 26, 1, false, 7, 3, 2}}) {
    GraphState state;
    state.CycleGraphFlag = c.cycle;
    state.SingleRpmType = 7;
    state.SingleCycleType = 3;
    state.CycleXAxis = 2;
    EXPECT_EQ(AcceptSingleDataType(state, c.entry, c.xAxis), c.stored) << c.entry;
    EXPECT_EQ(state.SingleGraphFlag, c.stored ? 1 : 0) << c.entry;
    EXPECT_EQ(state.SingleRpmType, c.rpmType) << c.entry;
    EXPECT_EQ(state.SingleCycleType, c.cycleType) << c.entry;
    EXPECT_EQ(state.CycleXAxis, c.storedXAxis) << c.entry;
    EXPECT_EQ(state.CycleGraphFlag, c.cycle);
  }
}

}  // namespace
}  // namespace vm
