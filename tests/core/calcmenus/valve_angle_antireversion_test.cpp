// The valve angle entry and the anti-reversion calculator from their
// shipped files.
#include "calcmenus/valve_angle_antireversion.h"

#include <gtest/gtest.h>

#include "calcmenus/use_calc_value.h"
#include "engine/spec_slots.h"
#include "shipped_calculator.h"

namespace vm {
namespace {

TEST(ValveAngleCalc, CompoundAngleOfPrimaryAndCantedAngles) {
  // The tangents of the two angles combine as the sides of a right triangle: atan(sqrt(2) * tan
  // 10) = 14.002 degrees. Adding the squares of the angles themselves would give 14.142, which the
  // tolerance rejects.
  EXPECT_NEAR(CompoundValveAngle(10, 10), 14.002, 5e-4);
  EXPECT_DOUBLE_EQ(CompoundValveAngle(12, 0), 12);
  struct Case {
    const char* primary;
    const char* canted;
    const char* shown;
  };
  // One blank angle counts as zero, so the other is shown unchanged; with both blank, even as a
  // space, there is no result.
  for (const Case& c :
       {Case{"14", "4", "14.5"}, Case{"12", "", "12."}, Case{"", "6", "6."}, Case{" ", "", ""}}) {
    testing::ShippedCalculator calc;
    CalcForm& form = calc.Open(kValveAngleCalculator);
    calc.Type(1, c.primary);
    calc.Type(2, c.canted);
    EXPECT_EQ(form.Output(0), c.shown) << c.primary << "/" << c.canted;
    // The exhaust rows are empty, so the exhaust side shows nothing.
    EXPECT_EQ(form.Output(1), "");
  }
}

TEST(ValveAngleCalc, RowsComeFromTheHeadOnlyOnceAnglesWereSet) {
  for (const bool set : {false, true}) {
    testing::ShippedCalculator calc;
    calc.Spec(slot::ValveAnglesMarker, set ? "Angles set" : "");
    // The eight slots hold 11 to 18 in both rounds, so the marker alone decides whether they are
    // read. When they are, 11 and 12 combine to 16.1 for the intake, and 14 and 15, from rows 4
    // and 5, to 20.1 for the exhaust.
    for (int k = 1; k <= 8; ++k) calc.Spec(slot::ValveAnglesMarker + k, std::to_string(10 + k));
    CalcForm& form = calc.Open(kValveAngleCalculator);
    EXPECT_EQ(form.useCaption, "Keep Data");
    for (int k = 1; k <= 8; ++k) EXPECT_EQ(form.Row(k).text, set ? std::to_string(10 + k) : "");
    EXPECT_EQ(form.Output(0), set ? "16.1" : "");
    EXPECT_EQ(form.Output(1), set ? "20.1" : "");
  }
}

TEST(AntiReversionCalc, PercentLessFlowInReverse) {
  struct Case {
    const char* normal;
    const char* reverse;
    const char* shown;
  };
  // The result is the loss as a percentage of the normal flow: (150 - 110) / 150 rounds to 27, and
  // more flow in reverse gives a negative -7. Equal flows show nothing rather than 0, and a normal
  // flow of 0 cannot be divided by.
  for (const Case& c : {Case{"150", "110", "27"}, Case{"150", "160", "-7"}, Case{"150", "150", ""},
                        Case{"150", "", ""}, Case{"0", "110", ""}}) {
    testing::ShippedCalculator calc;
    CalcForm& form = calc.Open(kAntiReversionCalculator);
    calc.Type(1, c.normal);
    calc.Type(2, c.reverse);
    EXPECT_EQ(form.Output(0), c.shown) << c.normal << "/" << c.reverse;
  }
}

TEST(AntiReversionCalc, CaptionNamesTheSide) {
  for (const int side : {0, 1}) {
    testing::ShippedCalculator calc;
    CalcForm& form = calc.Open(kAntiReversionCalculator, side);
    EXPECT_EQ(form.caption, std::string("Anti-Reversion - ") + (side ? "Exhaust" : "Intake"));
  }
}

}  // namespace
}  // namespace vm
