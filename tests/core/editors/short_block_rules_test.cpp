// The short block editor's displacement panel, its air-cooled rule and the
// conditions of its calculation buttons.
#include "editors/short_block_rules.h"

#include <gtest/gtest.h>

namespace vm {
namespace {

// The cylinder holds pi / 4 * 4 * 4 * 3.48 = 43.73 cu in, and eight of them 349.85. The chamber is
// the cylinder volume over the ratio less one: 43.73 / 9 = 4.86.
TEST(DisplacementSummary, SmallBlockV8InInchesAndItsMillimetreTwin) {
  DisplacementSummary inch = BuildDisplacementSummary("4", "3.48", "8", "6", 10, false);
  EXPECT_EQ(inch.columns[0], "\r\rCylinder Volume\rEngine Volume\rCurrent C.R.\rChamber Volume");
  EXPECT_EQ(inch.columns[1], "Cu In\r\r43.73\r349.85\r10.00\r4.86");
  EXPECT_EQ(inch.columns[2], "CCs\r\r716.8\r5734.0\r10.00\r79.6");
  EXPECT_EQ(inch.columns[3], "Liters\r\r0.717\r5.734\r10.00\r0.080");
  ASSERT_TRUE(inch.ratios);
  EXPECT_EQ(*inch.ratios, "Bore/Stroke: 1.149     Rod/Stroke: 1.724");

  // These are the same sizes times 25.4, so the volumes must come out identical to the last
  // printed digit.
  DisplacementSummary mm = BuildDisplacementSummary("101.6", "88.392", "8", "152.4", 10, true);
  for (int c = 0; c < 4; ++c) EXPECT_EQ(mm.columns[c], inch.columns[c]) << c;
  // The ratios are of the boxes as typed.
  EXPECT_EQ(*mm.ratios, "Bore/Stroke: 1.149     Rod/Stroke: 1.724");
}

// The chamber formula divides by the ratio less one, which is zero at 1 and negative below it. The
// row then stays blank, so nothing follows the last '\r' of the column.
TEST(DisplacementSummary, NoChamberVolumeAtARatioOfOneOrLess) {
  for (double ratio : {1.0, 0.0, 0.5}) {
    DisplacementSummary s = BuildDisplacementSummary("4", "3.48", "8", "6", ratio, false);
    EXPECT_EQ(s.columns[1].substr(s.columns[1].rfind('\r')), "\r") << ratio;
    EXPECT_EQ(s.columns[3].substr(s.columns[3].rfind('\r')), "\r") << ratio;
  }
}

// Both ratios divide by the stroke, so without one they are left unset. The volume columns are
// still filled, with zeros.
TEST(DisplacementSummary, NoStrokeKeepsTheRatioLine) {
  EXPECT_FALSE(BuildDisplacementSummary("4", "", "8", "6", 10, false).ratios);
  EXPECT_FALSE(BuildDisplacementSummary("4", "0", "8", "6", 10, false).ratios);
  EXPECT_EQ(BuildDisplacementSummary("4", "", "8", "6", 10, false).columns[1],
            "Cu In\r\r0.00\r0.00\r10.00\r0.00");
}

// A cooling system never entered counts as not air-cooled, the same as " 0".
TEST(ShortBlockEditor, AirCooledByTheCalculationConditions) {
  EngineData engine;
  EXPECT_FALSE(AirCooled(engine));
  engine.SpecStore[slot::CoolingSystem] = " 0";
  EXPECT_FALSE(AirCooled(engine));
  engine.SpecStore[slot::CoolingSystem] = " 1";
  EXPECT_TRUE(AirCooled(engine));
}

TEST(ShortBlockEditor, CalculationButtonsNeedBoreAndCylindersExceptInertia) {
  struct Case {
    int item;
    int menu;
  };
  for (Case c : {Case{0, 61}, Case{1, 62}, Case{6, 1}, Case{11, 2}}) {
    SCOPED_TRACE(c.item);
    EXPECT_EQ(ShortBlockCalcMenu(c.item), c.menu);
    EXPECT_FALSE(ShortBlockCalcRefusal(c.item, "4", "8"));
    // Item 11 is the inertia calculation, the only one here that opens without bore and cylinders.
    const bool needs = c.item != 11;
    EXPECT_EQ(ShortBlockCalcRefusal(c.item, "", "8").has_value(), needs);
    EXPECT_EQ(ShortBlockCalcRefusal(c.item, "4", "").has_value(), needs);
  }
  EXPECT_EQ(*ShortBlockCalcRefusal(6, "", "8"),
            "Bore and # Of Cylinders must be entered before you can use this Calculation Menu.");
}

// Both conditions must hold: the item is 11 and a list entry is picked, where -1 means none.
TEST(ShortBlockEditor, OnlyAPickedInertiaKeepsItsText) {
  EXPECT_TRUE(KeepsChosenText(11, 0));
  EXPECT_FALSE(KeepsChosenText(11, -1));
  EXPECT_FALSE(KeepsChosenText(6, 2));
}

}  // namespace
}  // namespace vm
