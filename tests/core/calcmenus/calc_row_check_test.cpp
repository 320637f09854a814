// Leaving a text row of the calculation window: the text takes its
// number's plain form and is held against the row's limits.
#include <gtest/gtest.h>

#include <stdexcept>

#include "calcmenus/calc_form.h"
#include "calcmenus/compute_estimate.h"
#include "platform/number_forms.h"
#include "platform/scripted_prompter.h"
#include "unit_prefs.h"

namespace vm {
namespace {

// Limits are inclusive: 2 and 6 both pass for a range of 2 to 6. Text that is no number counts as
// 0, so x becomes 0 where 0 is allowed and is refused otherwise. A refused entry puts back the
// saved text and asks for no recompute. An empty row is left empty, with neither a warning nor a
// recompute. In the warnings a positive limit has a blank where the minus sign would stand, and a
// missing high limit reads as 0.
TEST(CheckCalcInput, NormalisesChecksAndChoosesWhetherToRecompute) {
  struct Case {
    const char* typed;
    std::optional<double> low, high;
    const char* shown;  // the row's text afterwards
    bool recompute;
    const char* warning;
  };
  const Case cases[] = {
      {"0.500", 0, 10, ".5", true, nullptr},
      {"3.50", 0, 10, "3.5", true, nullptr},
      {"x", 0, 10, "0", true, nullptr},
      {"2", 2, 6, "2", true, nullptr},
      {"6", 2, 6, "6", true, nullptr},
      {"x", 2, 6, "4", false, "Bore, in = 0.  Value must be between  2 and  6"},
      {"6.01", 2, 6, "4", false, "Bore, in = 6.01.  Value must be between  2 and  6"},
      {"-3", -1, 6, "4", false, "Bore, in = -3.  Value must be between -1 and  6"},
      {"", 2, 6, "", false, nullptr},
      {"99", std::nullopt, std::nullopt, "99", true, nullptr},
      // Too large to hold: refused by the limits as 1e308 is, named as
      // typed; where the row has none, told as too large.
      {"1e308", 2, 6, "4", false, "Bore, in = 1E+308.  Value must be between  2 and  6"},
      {"1e400 ", 2, 6, "4", false, "Bore, in = 1e400.  Value must be between  2 and  6"},
      {"-1e400", -1, std::nullopt, "4", false,
       "Bore, in = -1e400.  Value must be between -1 and  0"},
      {"1e400", std::nullopt, std::nullopt, "4", false, "Bore, in:  '1e400' is too large a number"},
  };
  for (const Case& c : cases) {
    CalcForm form;
    CalcRow& row = form.Row(3);
    row.used = true;
    row.label = "Bore, in";
    row.low = c.low;
    row.high = c.high;
    // The text the row goes back to when the typed value is refused.
    form.SavedRowText = "4";
    row.text = c.typed;
    const CalcRowCheck check = CheckCalcInput(form, 3);
    EXPECT_EQ(row.text, c.shown) << c.typed;
    EXPECT_EQ(check.recompute, c.recompute) << c.typed;
    // The form starts with 0 here, and only an accepted value may mark row 3 as the one changed
    // last.
    EXPECT_EQ(form.LastChangedRow, c.recompute ? 3 : 0) << c.typed;
    // Stops the test on a mismatch, so the warning is not read when there is none.
    ASSERT_EQ(check.warning.has_value(), c.warning != nullptr) << c.typed;
    if (c.warning) {
      EXPECT_EQ(check.warning->text, c.warning);
      EXPECT_EQ(check.warning->title, "Warning");
      EXPECT_EQ(check.warning->icon, Icon::Exclamation);
    }
  }
}

// 50.80 is above the limit of 1 and not in plain form, so an unchanged text shows that both the
// check and the rewriting were skipped.
TEST(CheckCalcInput, RowsAnEstimatorWritesAreNotChecked) {
  CalcForm form;
  form.Row(2).high = 1;
  form.Row(2).text = "50.80";
  form.RowCheckSuppressed = 1;
  const CalcRowCheck check = CheckCalcInput(form, 2);
  EXPECT_FALSE(check.recompute);
  EXPECT_FALSE(check.warning);
  EXPECT_EQ(form.Row(2).text, "50.80");
}

TEST(CalcDispatch, OnlyCalculatorsWithAComputationAreAvailable) {
  EXPECT_TRUE(CalcMenuAvailable(50));
  EXPECT_FALSE(CalcMenuAvailable(0));
  EXPECT_FALSE(CalcMenuAvailable(13));
}

// No computation means no fault and no clearing, so the earlier 7 must survive.
TEST(CalcDispatch, NumberWithoutComputationLeavesTheOutputs) {
  CalcForm form;
  form.CalcMenuNumber = 13;
  form.SetOutput(0, "7");
  EngineData engine;
  ScriptedPrompter silent;
  EXPECT_FALSE(ComputeEstimate(form, OpenerFields{}, engine, silent, Preferences{},
                               testing::ShippedDataDir()));
  EXPECT_EQ(form.Output(0), "7");
}

TEST(CalcDispatch, FaultingComputationLeavesNoResult) {
  CalcForm form;
  form.CalcMenuNumber = 990;
  form.SetOutput(0, "7");
  form.RowCheckSuppressed = 1;
  // Registers a throwing computation in the shared dispatch table. The entry has to be erased
  // again before any assertion can leave the test, or it would remain for later ones.
  CalcDispatch()[990] = {nullptr,
                         [](EstimateContext&) { throw std::runtime_error("Division by zero"); }};
  EngineData engine;
  ScriptedPrompter silent;
  const auto fault = ComputeEstimate(form, OpenerFields{}, engine, silent, Preferences{},
                                     testing::ShippedDataDir());
  CalcDispatch().erase(990);
  ASSERT_TRUE(fault);
  EXPECT_EQ(fault->description, "Division by zero");
  // Unlike a number without a computation, a failing one wipes the old result and resets the
  // suppression, so that later row edits are checked again.
  EXPECT_EQ(form.Output(0), "");
  EXPECT_EQ(form.RowCheckSuppressed, 0);
}

// A computation takes the unit constants and the opener's boxes as they are
// at each run, so a change shows at the next run without reopening.
TEST(CalcDispatch, EachRunReadsUnitsAndOpenerAfresh) {
  // Output 0 shows the unit constant times 25.4, so it reads 25.4 in inches and 1 in millimetres.
  // Output 1 echoes the opener's box 2.
  CalcDispatch()[991] = {nullptr, [](EstimateContext& c) {
                           c.form.SetOutput(0, PlainText(c.units.LengthToInches * 25.4));
                           c.form.SetOutput(1, c.opener.SpecData(2));
                         }};
  CalcForm form;
  form.CalcMenuNumber = 991;
  EngineData engine;
  ScriptedPrompter silent;
  EditorLiveValues boxes;
  boxes.texts = {"", "", "8"};
  // Captures boxes by reference, so the change to 6 below reaches the second run through the same
  // opener. A copy would still give 8.
  const OpenerFields opener([&boxes] { return boxes; });
  ComputeEstimate(form, opener, engine, silent, testing::UnitPrefs(false),
                  testing::ShippedDataDir());
  EXPECT_EQ(form.Output(0), "25.4");
  EXPECT_EQ(form.Output(1), "8");
  boxes.texts[2] = "6";
  ComputeEstimate(form, opener, engine, silent, testing::UnitPrefs(true),
                  testing::ShippedDataDir());
  CalcDispatch().erase(991);
  EXPECT_EQ(form.Output(0), "1");
  EXPECT_EQ(form.Output(1), "6");
  // An opener without a source answers -1, meaning no choice.
  EXPECT_EQ(OpenerFields{}.CmbSpecData(0), -1);
}

TEST(CalcUnits, MillimetresAndInches) {
  const CalcUnits mm = CalcUnitsFor(true);
  EXPECT_DOUBLE_EQ(mm.LengthToInches, 1 / 25.4);
  EXPECT_EQ(mm.LengthUnitText, "mm");
  EXPECT_DOUBLE_EQ(mm.CcPerCubicInchDivisor, 16.39);
  EXPECT_DOUBLE_EQ(mm.MetricThousandth, 0.001);
  EXPECT_EQ(mm.BoreStrokeFormat, "#######.##");
  const CalcUnits in = CalcUnitsFor(false);
  EXPECT_EQ(in.LengthToInches, 1);
  EXPECT_EQ(in.LengthUnitText, "\"");
  EXPECT_EQ(in.BoreStrokeFormat, "#######.###");
}

// The slot is a circle across the smaller side plus a straight middle part. For 2 by 1 that is
// 0.7854 + 1 x 1, and swapping the sides gives the same. A 1 by 1 port is a plain circle, and a
// zero side gives zero for both areas.
TEST(RoundedPortArea, SlotEndsUseTheSmallerDimension) {
  struct Case {
    double a, b, rectangle, rounded;
  };
  for (const Case& c : {Case{2, 1, 2, 1 + 0.7854}, Case{1, 2, 2, 1 + 0.7854}, Case{1, 1, 1, 0.7854},
                        Case{0, 3, 0, 0}}) {
    const PortArea area = RoundedPortArea(c.a, c.b);
    EXPECT_DOUBLE_EQ(area.rectangle, c.rectangle);
    EXPECT_DOUBLE_EQ(area.roundedEnds, c.rounded) << c.a << " x " << c.b;
  }
}

}  // namespace
}  // namespace vm
