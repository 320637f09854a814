// The See-Engine's nine boxes: limits in both units, filling from the head
// or the engine's defaults, the range warning, the write-back into the head
// and the desired clearances.
#include "seeengine/watch_boxes.h"

#include <gtest/gtest.h>

#include "engine/engine_data.h"
#include "engine/spec_slots.h"
#include "settings/preferences.h"

namespace vm {
namespace {

TEST(WatchBoxLimits, MillimetresScaleTheLengthsAndLeaveAnglesAndCrank) {
  const WatchBoxLimits mm = WatchBoxLimitsFor(WatchUnitFor(true));
  EXPECT_FLOAT_EQ(mm.SpecMax[kBoxGasket], 2.54f);
  EXPECT_FLOAT_EQ(mm.SpecMin[kBoxDeckClearance], -7.62f);
  EXPECT_FLOAT_EQ(mm.SpecMax[kBoxDeckClearance], 12.7f);
  EXPECT_FLOAT_EQ(mm.SpecMin[kBoxIntakeToHead], -7.62f);
  EXPECT_FLOAT_EQ(mm.SpecMax[kBoxExhaustToHead], 25.4f);
  EXPECT_FLOAT_EQ(mm.SpecMax[kBoxIntakeAngle], 35);
  EXPECT_FLOAT_EQ(mm.SpecMax[kBoxCrankDegrees], 900);
  EXPECT_EQ(mm.WatchSpecNames[kBoxIntakeSecondary], "Intake Secondary Valve Angle");
}

// What is typed into one box, and the outcome and box text that must come back. The metric flag
// picks the limits, so the typed number is in the same unit as they are.
struct CheckCase {
  bool metric;
  int box;
  const char* typed;
  WatchBoxCheck::Outcome outcome;
  const char* text;
};

class CheckWatchSpecTest : public ::testing::TestWithParam<CheckCase> {};

// Both ends of a range belong to it. This matters most in millimetres, where a limit such as 0.1 *
// 25.4 comes from a floating-point product and the typed 2.54 must still count as inside.
TEST_P(CheckWatchSpecTest, AcceptsTheLimitsThemselvesAndRefusesBeyond) {
  const CheckCase& c = GetParam();
  const WatchBoxCheck check =
      CheckWatchSpec(c.box, c.typed, WatchBoxLimitsFor(WatchUnitFor(c.metric)));
  EXPECT_EQ(check.outcome, c.outcome);
  EXPECT_EQ(check.text, c.text);
}

// An accepted number comes back rewritten, 0.050 as .05. Text that is no number counts as 0, which
// the crank's range allows, and an empty box is neither accepted nor refused. 1e308 still fits a
// double and is rewritten before it is refused; 1e400 does not fit, so its text stays as typed.
INSTANTIATE_TEST_SUITE_P(
    Boxes, CheckWatchSpecTest,
    ::testing::Values(CheckCase{false, kBoxIntakeAngle, "35", WatchBoxCheck::kAccepted, "35"},
                      CheckCase{false, kBoxIntakeAngle, "35.01", WatchBoxCheck::kRefused, "35.01"},
                      CheckCase{false, kBoxGasket, "0.1", WatchBoxCheck::kAccepted, ".1"},
                      CheckCase{false, kBoxGasket, "0.050", WatchBoxCheck::kAccepted, ".05"},
                      CheckCase{false, kBoxDeckClearance, "-.3", WatchBoxCheck::kAccepted, "-.3"},
                      CheckCase{false, kBoxDeckClearance, "-.31", WatchBoxCheck::kRefused, "-.31"},
                      CheckCase{true, kBoxGasket, "2.54", WatchBoxCheck::kAccepted, "2.54"},
                      CheckCase{true, kBoxExhaustToHead, "25.4", WatchBoxCheck::kAccepted, "25.4"},
                      CheckCase{true, kBoxDeckClearance, "-7.62", WatchBoxCheck::kAccepted,
                                "-7.62"},
                      CheckCase{false, kBoxCrankDegrees, "abc", WatchBoxCheck::kAccepted, "0"},
                      CheckCase{false, kBoxCrankDegrees, "1e308", WatchBoxCheck::kRefused,
                                "1E+308"},
                      CheckCase{false, kBoxCrankDegrees, "1e400", WatchBoxCheck::kRefused,
                                "1e400"},
                      CheckCase{false, kBoxDeckClearance, "-1e400", WatchBoxCheck::kRefused,
                                "-1e400"},
                      CheckCase{false, kBoxCrankDegrees, "", WatchBoxCheck::kNothing, ""}));

TEST(CheckWatchSpec, TheWarningNamesTheBoxItsTextAndItsLimits) {
  const WatchBoxCheck check = CheckWatchSpec(kBoxIntakeAngle, "40", WatchBoxLimitsFor(1));
  ASSERT_EQ(check.outcome, WatchBoxCheck::kRefused);
  // The limits keep a place for the sign, which is why a positive one follows two spaces and -.3
  // follows one.
  EXPECT_EQ(check.warning.text, "Intake Valve Angle = 40.  Value must be between  0 and  35");
  EXPECT_EQ(check.warning.title, "Warning");
  EXPECT_EQ(check.warning.icon, Icon::Exclamation);
  const WatchBoxCheck deck = CheckWatchSpec(kBoxDeckClearance, "9", WatchBoxLimitsFor(1));
  EXPECT_EQ(deck.warning.text, "Deck Ht Clearance = 9.  Value must be between -.3 and  .5");
}

// An engine whose marker says that the head has its own angles. The texts are uneven on purpose: a
// trailing point, blanks around .100 and an empty cant angle show what filling the boxes trims and
// what it keeps.
EngineData EngineWithHeadAngles() {
  EngineData e;
  e.SpecStore[slot::ValveAnglesMarker] = "Angles set";
  e.SpecStore[slot::IntakeValveAngle] = "23.";
  e.SpecStore[slot::IntakeValveCantAngle] = "4";
  e.SpecStore[slot::IntakeValveDeckDistance] = " .100 ";
  e.SpecStore[slot::ExhaustValveAngle] = "20";
  e.SpecStore[slot::ExhaustValveCantAngle] = "";
  e.SpecStore[slot::ExhaustValveDeckDistance] = ".12";
  e.SpecStore[slot::DeckHeightClearance] = ".025";
  e.SpecStore[slot::HeadGasketThickness] = "0.5";  // beyond the gasket's .1
  // The defaults are filled with a value found nowhere else, so a box that wrongly took its
  // default would not match the expected text.
  for (int s = slot::DefaultGasketThickness; s <= slot::DefaultIntakeValveDeckDistance; ++s)
    e.SpecStore[s] = "9";
  return e;
}

TEST(FillWatchBoxes, TakesTheHeadsAnglesAndShowsAnOutOfRangeValueAs0) {
  const EngineData e = EngineWithHeadAngles();
  WatchBoxTexts boxes;
  boxes[kBoxCrankDegrees] = " 364 ";
  FillWatchBoxes(e, WatchBoxLimitsFor(1), boxes);
  // The order is crank, gasket, deck, exhaust angle and distance, intake angle and distance, then
  // the exhaust and intake secondary angles. Texts are trimmed but not rewritten: 23. and .100
  // keep their form. The gasket's 0.5 is over its limit and turns into 0.
  const WatchBoxTexts expected = {"364", "0", ".025", "20", ".12", "23.", ".100", "", "4"};
  EXPECT_EQ(boxes, expected);
}

// Without the marker the six default slots fill the boxes from gasket to intake distance. There is
// no default for the crank or the secondary angles, so the 3 already in the exhaust box must
// survive.
TEST(FillWatchBoxes, WithoutHeadAnglesTakesTheDefaultsAndKeepsTheSecondaryAngles) {
  EngineData e;
  const char* defaults[] = {".04", ".02", "20", ".11", "23", ".09"};
  // This counts on the six default slots being consecutive and in the same order as the boxes.
  for (int i = 0; i < 6; ++i) e.SpecStore[slot::DefaultGasketThickness + i] = defaults[i];
  WatchBoxTexts boxes;
  boxes[kBoxExhaustSecondary] = "3";
  FillWatchBoxes(e, WatchBoxLimitsFor(1), boxes);
  const WatchBoxTexts expected = {"", ".04", ".02", "20", ".11", "23", ".09", "3", ""};
  EXPECT_EQ(boxes, expected);
}

// A change is a difference between a box and the stored text. The first call replaces the gasket's
// 0.5 by 0 and raises the head and total engine flags; the second finds the same texts and must
// leave both alone.
TEST(StoreWatchSpecs, WritesTheHeadItemsAndMarksAChangeOnlyWhenThereIsOne) {
  EngineData e = EngineWithHeadAngles();
  WatchBoxTexts boxes;
  FillWatchBoxes(e, WatchBoxLimitsFor(1), boxes);
  // The gasket box was reset to "0": storing it changes the head.
  EXPECT_TRUE(StoreWatchSpecs(boxes, e));
  EXPECT_EQ(e.SpecStore[slot::HeadGasketThickness], "0");
  EXPECT_EQ(e.SpecStore[slot::IntakeValveDeckDistance], ".100");
  EXPECT_EQ(e.ChangedFlags[kHead], 1);
  EXPECT_EQ(e.ChangedFlags[kTotalEngine], 1);

  // The flags are cleared so that the second call's silence can be told from the first call's
  // marks.
  e.ChangedFlags = {};
  EXPECT_FALSE(StoreWatchSpecs(boxes, e));
  EXPECT_EQ(e.ChangedFlags[kHead], 0);
  EXPECT_EQ(e.ChangedFlags[kTotalEngine], 0);

  // An engine without angles gets them, an empty box stored as empty.
  EngineData fresh;
  boxes[kBoxIntakeSecondary] = "";
  boxes[kBoxCrankDegrees] = "500";
  EXPECT_TRUE(StoreWatchSpecs(boxes, fresh));
  EXPECT_EQ(fresh.SpecStore[slot::ValveAnglesMarker], "Angles set");
  EXPECT_EQ(fresh.SpecStore[slot::IntakeValveCantAngle], "");
  EXPECT_EQ(fresh.SpecStore[slot::ExhaustValveAngle], "20");
  EXPECT_EQ(fresh.ChangedFlags[kHead], 1);
}

// Choice n from 1 to 21 means (n - 1) steps, so 5 gives 0.04 inch or 0.4 mm and 21 gives 0.2 or
// 2.0. Choices 0, 22 and -1 fall back to 0.1 inch or 1.0 mm. The metric goals have their own scale
// and are not the inch goals converted.
TEST(ValveClearanceGoals, ChoiceStepsOfAHundredthInchOrATenthMillimetre) {
  Preferences p;
  struct Case {
    int choice;
    double inches;
    double millimetres;
  };
  for (const Case& c : {Case{0, 0.1, 1.0}, Case{1, 0, 0}, Case{5, 0.04, 0.4}, Case{21, 0.2, 2.0},
                        Case{22, 0.1, 1.0}, Case{-1, 0.1, 1.0}}) {
    p.Prefs[kPrefIntakeValveClearanceGoal] = c.choice;
    // A different choice for the exhaust shows that element 0 is the intake's goal and element 1
    // the exhaust's.
    p.Prefs[kPrefExhaustValveClearanceGoal] = 1;
    p.Prefs[kPrefMetricUnits] = 0;
    EXPECT_NEAR(SetValveClearanceGoals(p)[0], c.inches, 1e-12) << c.choice;
    EXPECT_EQ(SetValveClearanceGoals(p)[1], 0);
    p.Prefs[kPrefMetricUnits] = 1;
    EXPECT_NEAR(SetValveClearanceGoals(p)[0], c.millimetres, 1e-12) << c.choice;
  }
}

}  // namespace
}  // namespace vm
