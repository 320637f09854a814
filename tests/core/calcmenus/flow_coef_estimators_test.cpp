// The flow coefficient calculators from their shipped files: the lift
// window, the head's fitted coefficient and a runner's own coefficient.
#include "calcmenus/flow_coef_estimators.h"

#include <gtest/gtest.h>

#include "calcmenus/use_calc_value.h"
#include "engine/spec_slots.h"
#include "settings/preferences.h"
#include "shipped_calculator.h"

namespace vm {
namespace {

TEST(FlowLiftWindow, StepsOfAFiftiethOfTheUnitAroundTheValveSize) {
  struct Case {
    double diameter;
    int calculator;
    const char* low;
    const char* high;
  };
  // The expected limits are multiples of .05. For calculator 4 they match an eighth and three
  // eighths of the diameter: 2.02 gives .2525 and .7575, held as .250 and .750. The diameter 40.64
  // is 1.6 in millimetres and uses the same step. For a diameter of .05 both limits would round to
  // zero, yet the high one is expected a step up, which keeps the window from being empty.
  for (const Case& c : {Case{1.6, 4, ".200", ".600"}, Case{1.6, 8, ".350", ".700"},
                        Case{2.02, 4, ".250", ".750"}, Case{2.02, 15, ".450", ".900"},
                        Case{40.64, 4, "5.100", "15.250"}, Case{.05, 4, ".000", ".050"}}) {
    const FlowLiftWindow window = SetFlowLiftRange(c.diameter, c.calculator);
    EXPECT_EQ(window.low, c.low) << c.diameter << " " << c.calculator;
    EXPECT_EQ(window.high, c.high) << c.diameter << " " << c.calculator;
  }
}

class FlowCoefCalcTest : public ::testing::Test {
 protected:
  FlowCoefCalcTest() { calc.prefs.DefaultTestPressure = "28"; }
  // The head window's boxes: valve diameter and valves/ports choice of a side.
  void Head(int side, const std::string& diameter, int layout) {
    // Each side has a block of eight: side 0 uses box 1 and list 0, side 1 uses box 9 and list 8.
    // Both sides' lists are reset to -1 first, so only the side asked for has a layout.
    calc.Box(8 * side + 1, diameter);
    calc.opener.listIndexes.assign(16, -1);
    calc.opener.listIndexes[static_cast<std::size_t>(8 * side)] = layout;
  }
  testing::ShippedCalculator calc;
};

TEST_F(FlowCoefCalcTest, OpensWithTheValveAndTheLiftWindowOfItsSide) {
  Head(1, "1.6", 0);
  CalcForm& form = calc.Open(kValveFlowCoefCalculator, 1);
  EXPECT_EQ(form.Row(1).text, "28");
  EXPECT_EQ(form.Row(2).text, "1");
  EXPECT_EQ(form.Row(3).text, "1.600");
  EXPECT_FALSE(form.Row(2).enabled || form.Row(3).enabled);
  // These are the limits the first test expects for a 1.6 valve with calculator 4, now held as the
  // numbers that row 4 is checked against.
  EXPECT_EQ(form.Row(4).low, .2);
  EXPECT_EQ(form.Row(4).high, .6);
  EXPECT_EQ(form.noteText,
            "Enter flow data for 1   1.600\" diameter Exhaust valve at a valve lift from .200\" "
            "to .600\" .");
  EXPECT_EQ(form.Output(0), "");
  EXPECT_FALSE(form.outputs[1].shown);
  // The lift window is held when the row is left.
  form.Row(4).text = ".7";
  form.SavedRowText = "";
  // .7 lies above the high limit of .6.
  EXPECT_TRUE(CheckCalcInput(form, 4).warning);
}

TEST_F(FlowCoefCalcTest, FittedCoefficientOfOneAndThreePoints) {
  Head(0, "2.0", 0);
  CalcForm& form = calc.Open(kValveFlowCoefCalculator);
  calc.Type(4, ".4");
  calc.Type(5, "250");
  EXPECT_EQ(form.Output(0), ".556");
  EXPECT_EQ(form.Output(1), "Very Well");
  EXPECT_TRUE(form.outputs[1].shown);
  // With nothing chosen in row 6 only the point in rows 4 and 5 is fitted, and the rows of the
  // other two points stay disabled.
  for (int k = 7; k <= 10; ++k) EXPECT_FALSE(form.Row(k).enabled) << k;
  calc.Type(4, ".3");
  calc.Type(5, "200");
  calc.Type(7, ".5");
  calc.Type(8, "280");
  calc.Type(9, ".6");
  calc.Type(10, "300");
  // The second and third points were typed while their rows were still disabled. Item 2 enables
  // those rows and brings the entries into the fit, which moves the coefficient from .556 to .553.
  calc.Choose(6, 2);
  for (int k = 7; k <= 10; ++k) EXPECT_TRUE(form.Row(k).enabled) << k;
  EXPECT_EQ(form.Output(0), ".553");
  EXPECT_EQ(form.Output(1), "Very Well");
}

TEST_F(FlowCoefCalcTest, NoFlowOrNoPressureFitsNothing) {
  // Either zero alone is enough to prevent a fit. The verdict in output 1 is then hidden as well,
  // and trying to use the value writes nothing and shows one message.
  for (const auto& [pressure, flow] : {std::pair{"28", "0"}, {"0", "250"}}) {
    Head(0, "2.0", 0);
    CalcForm& form = calc.Open(kValveFlowCoefCalculator);
    calc.Type(1, pressure);
    calc.Type(4, ".4");
    calc.Type(5, flow);
    EXPECT_EQ(form.Output(0), "") << pressure << " " << flow;
    EXPECT_FALSE(form.outputs[1].shown);
    ScriptedPrompter prompter;
    EXPECT_FALSE(UseCalcValue(form, calc.engine, 2, prompter).written);
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].text,
              "No Flow Coefficient has been calculated.  No Flow Coefficient can be used.");
  }
}

TEST_F(FlowCoefCalcTest, RunnerCoefficientFromFlowsWithoutAndWithTheRunner) {
  struct Case {
    const char* valvesPorts;  // the stored valves/ports choice
    const char* alone;
    const char* withRunner;
    const char* shown;
  };
  // Equal flows mean the runner costs nothing, and that shows 3.00 rather than a blank. Two valves
  // on two ports with both flows doubled give each runner the same flow as before, hence 1.87
  // again. The checks after the loop read the form left by the last case, so the two-runner head
  // has to stay last.
  for (const Case& c : {Case{"0", "250", "235", "1.87"}, Case{"0", "250", "250", "3.00"},
                        Case{"0", "250", "", ""}, Case{"2", "500", "470", "1.87"}}) {
    calc.Spec(slot::IntakeValveDiameter, "1.6");
    calc.Spec(slot::IntakeValvesPorts, c.valvesPorts);
    calc.Spec(slot::IntakeRunnerDiameter, "1.75");
    CalcForm& form = calc.Open(kIntakeRunnerCoefCalculator);
    EXPECT_EQ(form.Row(6).text, "1.75");
    // A 1.6 valve gets a higher window here than in the valve calculator, .35 to .7 instead of .2
    // to .6, so the lift of .5 typed below is inside it.
    EXPECT_EQ(form.Row(4).low, .35);
    EXPECT_EQ(form.Row(4).high, .7);
    calc.Type(4, ".5");
    calc.Type(5, c.alone);
    calc.Type(7, c.withRunner);
    EXPECT_EQ(form.Output(0), c.shown) << c.valvesPorts << " " << c.withRunner;
  }
  // The last head has two valves feeding two ports: its runners are named in the plural.
  EXPECT_EQ(calc.form.Row(2).text, "2");
  EXPECT_EQ(calc.form.groupTitles[1], "Flow with 2 Runners");
  EXPECT_EQ(calc.form.Row(7).label, "Flow with 2 Runners, CFM");
  EXPECT_NE(calc.form.noteText.find("\rFor Flow with Runner, enter flow obtained at the same lift "
                                    "with the 2 runners attached to head."),
            std::string::npos);
}

TEST_F(FlowCoefCalcTest, HeaderCoefficientReadsTheExhaustSpecs) {
  calc.Spec(slot::ExhaustValveDiameter, "1.6");
  calc.Spec(slot::ExhaustValvesPorts, "0");
  calc.Spec(slot::HeaderPrimaryDiameter, "1.75");
  // The intake runner is given a different size on purpose: row 6 must show the header's 1.75, not
  // 2.5.
  calc.Spec(slot::IntakeRunnerDiameter, "2.5");
  CalcForm& form = calc.Open(kExhaustRunnerCoefCalculator);
  // Open is called without a side here, so the exhaust side has to come from the calculator
  // itself.
  EXPECT_EQ(form.CalcMenuSide, 1);
  EXPECT_EQ(form.Row(3).text, "1.600");
  EXPECT_EQ(form.Row(6).text, "1.75");
  calc.Type(4, ".5");
  calc.Type(5, "250");
  calc.Type(7, "235");
  // Valve, pipe and flows equal those of the first intake case, so the coefficient must be the
  // same.
  EXPECT_EQ(form.Output(0), "1.87");
}

}  // namespace
}  // namespace vm
