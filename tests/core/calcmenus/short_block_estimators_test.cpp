// The short block's calculators opened from their shipped files: bearing
// friction, rotating inertia, and the bore or stroke of a displacement.
#include "calcmenus/short_block_estimators.h"

#include <gtest/gtest.h>

#include "calcmenus/use_calc_value.h"
#include "engine/spec_slots.h"
#include "shipped_calculator.h"

namespace vm {
namespace {

class ShortBlockCalcTest : public ::testing::Test {
 protected:
  // The short block as the examples have it: bore 4, stroke 3.48, 8 cylinders.
  void Engine(const std::string& bore, const std::string& stroke, const std::string& cylinders) {
    calc.Box(0, bore);
    calc.Box(1, stroke);
    calc.Box(2, cylinders);
    calc.Spec(slot::Bore, bore);
    calc.Spec(slot::Stroke, stroke);
    calc.Spec(slot::CylinderCount, cylinders);
  }
  void Bearings() {
    // Three sets of three rows: a count, then two sizes. Row 4, the second count, replaces the
    // pre-filled number of cylinders.
    const char* sets[] = {"5", "2.45", ".9", "8", "2.1", ".85", "5", "1.9", ".8"};
    for (int k = 1; k <= 9; ++k) calc.Type(k, sets[k - 1]);
  }
  testing::ShippedCalculator calc;
};

TEST_F(ShortBlockCalcTest, BearingCoefficientOfThreeSetsAndRollerBearings) {
  Engine("4", "3.48", "8");
  CalcForm& form = calc.Open(kBearingCoefCalculator);
  EXPECT_EQ(form.Row(4).text, "8");
  EXPECT_EQ(form.RowChoice(10), 0);
  EXPECT_NE(form.noteText.find(" 4 and # of Cylinders = 8.  If this is incorrect"),
            std::string::npos)
      << form.noteText;
  // Only the pre-filled count: no bearing area yet.
  EXPECT_EQ(form.Output(0), "0");
  Bearings();
  EXPECT_EQ(form.Output(0), ".71");
  // The second bearing choice brings the coefficient down to about a third, from .71 to .24.
  calc.Choose(10, 1);
  EXPECT_EQ(form.Output(0), ".24");
}

TEST_F(ShortBlockCalcTest, BearingCoefficientWithoutBoreOrCylindersHasNoResult) {
  // A bore that is not a number behaves like a bore of 0.
  for (const auto& [bore, cylinders] : {std::pair{"0", "8"}, {"abc", "8"}, {"4", "0"}}) {
    Engine(bore, "3.48", cylinders);
    CalcForm& form = calc.Open(kBearingCoefCalculator);
    Bearings();
    EXPECT_EQ(form.Output(0), "") << bore << " " << cylinders;
    // A new prompter for each case keeps the count of shown messages at one.
    ScriptedPrompter prompter;
    EXPECT_FALSE(UseCalcValue(form, calc.engine, 1, prompter).written);
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].text,
              "No Bearing Friction Coef has been calculated.  No Bearing Friction Coef can be "
              "used.");
  }
}

TEST_F(ShortBlockCalcTest, InertiaOfTheEngineAndTwoDiscs) {
  Engine("4", "3.48", "8");
  CalcForm& form = calc.Open(kInertiaCalculator);
  for (int k = 2; k <= 5; ++k) EXPECT_FALSE(form.Row(k).enabled) << k;
  EXPECT_EQ(form.Output(0), "");
  EXPECT_EQ(form.Output(1), "");
  EXPECT_NE(form.noteText.find(" 349.8 cu in.  If this is incorrect"), std::string::npos)
      << form.noteText;
  // Choice 2 gives an engine inertia of 1.53, against 2.55 for choice 0.
  calc.Choose(1, 2);
  EXPECT_EQ(form.Output(0), "1.53");
  calc.Choose(1, 0);
  for (int k = 2; k <= 5; ++k) EXPECT_TRUE(form.Row(k).enabled) << k;
  EXPECT_EQ(form.Output(0), "2.55");
  EXPECT_EQ(form.Output(1), "2.55");
  calc.Type(2, "30");
  calc.Type(3, "14");
  // A solid disc adds half its weight times its radius in feet squared: .5 x 30 x (7/12)^2 = 5.10,
  // and 2.55 + 5.10 = 7.65.
  EXPECT_EQ(form.Output(0), "7.65");
  EXPECT_EQ(form.Output(1), "7.65");
  calc.Type(4, "20");
  calc.Type(5, "8");
  // The second disc counts only in the first output. It adds .5 x 20 x (4/12)^2 = 1.11, which
  // takes 7.65 to 8.76.
  EXPECT_EQ(form.Output(1), "7.65");
  EXPECT_EQ(form.Output(0), "8.76");
}

TEST_F(ShortBlockCalcTest, InertiaInMillimetresKeepsPoundsAndShowsCcs) {
  calc.prefs = testing::UnitPrefs(true);
  Engine("101.6", "88.39", "8");
  CalcForm& form = calc.Open(kInertiaCalculator);
  EXPECT_NE(form.noteText.find(" 5732.9 ccs."), std::string::npos) << form.noteText;
  calc.Choose(1, 0);
  calc.Type(2, "30");
  // 355.6 mm is 14 in, so the result matches the inch test while the weight is still typed as 30.
  calc.Type(3, "355.6");
  EXPECT_EQ(form.Output(0), "7.65");
}

TEST_F(ShortBlockCalcTest, BoreOrStrokeOfAWantedDisplacement) {
  struct Case {
    int number;
    bool metric;
    const char* displacement;
    const char* bore;
    const char* stroke;
    const char* result;
  };
  // The wanted dimension starts from a value that is not the answer, so the result must come from
  // the displacement. For the bore, the root of 4 x 350 / (pi x 3.48 x 8) is 4.001; for the
  // stroke, 350 / (pi/4 x 16 x 8) is 3.482. A negative or empty displacement gives no result.
  for (const Case& c : {Case{kBoreCalculator, false, "350", "3", "3.48", "4.001"},
                        Case{kStrokeCalculator, false, "350", "4", "3", "3.482"},
                        Case{kBoreCalculator, true, "5735", "100", "88.4", "101.6"},
                        Case{kBoreCalculator, false, "-350", "3", "3.48", ""},
                        Case{kStrokeCalculator, false, "", "4", "3", ""}}) {
    calc.prefs = testing::UnitPrefs(c.metric);
    Engine(c.bore, c.stroke, "8");
    CalcForm& form = calc.Open(c.number);
    // The other dimension and the cylinders come from the editor's boxes.
    EXPECT_EQ(form.Row(2).text, c.number == kBoreCalculator ? c.stroke : c.bore);
    EXPECT_EQ(form.Row(3).text, "8");
    EXPECT_EQ(form.Output(0), "");
    calc.Type(1, c.displacement);
    EXPECT_EQ(form.Output(0), c.result) << c.number << " " << c.displacement;
  }
}

TEST_F(ShortBlockCalcTest, BoreWithoutCylindersHasNoResult) {
  Engine("4", "3.48", "8");
  CalcForm& form = calc.Open(kBoreCalculator);
  calc.Type(1, "350");
  // The row's own text is what counts: clearing it removes the result although the editor's box
  // still holds 8.
  calc.Type(3, "");
  EXPECT_EQ(form.Output(0), "");
}

}  // namespace
}  // namespace vm
