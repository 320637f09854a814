// The air meter and restrictor calculators, in the windows their shipped
// files build: the flow-test and bore methods, the meter and plate kinds,
// and the bore in inches and millimetres kept in step.
#include "calcmenus/air_meter_restrictor.h"

#include <gtest/gtest.h>

#include "shipped_calc_form.h"

namespace vm {
namespace {

using testing::CheckedCalc;

constexpr int kFlowTest = 0;
constexpr int kBore = 1;

TEST(AirMeterRestrictor, OpensWithNoMethodNoResultAndTheRowsDisabled) {
  for (int number : {kAirMeterCalculator, kRestrictorCalculator}) {
    CheckedCalc calc(number);
    EXPECT_EQ(calc.Out(), "");
    for (int k = 2; k <= 6; ++k) EXPECT_FALSE(calc.form.Row(k).enabled) << number << " " << k;
  }
}

TEST(AirMeterRestrictor, FlowTestIsRatedAtTheCalculatorsPressureDrop) {
  struct Case {
    int number;
    const char* drop;
    const char* flow;
    const char* rating;
  };
  for (const Case& c : {Case{kAirMeterCalculator, "20.4", "500", "191.7"},
                        Case{kRestrictorCalculator, "28", "500", "426.8"},
                        Case{kRestrictorCalculator, "", "500", ""}}) {
    CheckedCalc calc(c.number);
    calc.Choose(1, kFlowTest);
    if (*c.drop) calc.Type(2, c.drop);
    calc.Type(3, c.flow);
    EXPECT_EQ(calc.Out(), c.rating) << c.number << " " << c.drop;
    EXPECT_TRUE(calc.form.Row(2).enabled && calc.form.Row(3).enabled);
    for (int k = 4; k <= 6; ++k) EXPECT_FALSE(calc.form.Row(k).enabled) << k;
  }
  // A drop of nothing gives no flow.
  CheckedCalc calc(kAirMeterCalculator);
  calc.Choose(1, kFlowTest);
  calc.Put(2, "0");
  calc.Type(3, "500");
  EXPECT_EQ(calc.Out(), "");
}

TEST(AirMeterRestrictor, BoreAndKindGiveTheRating) {
  struct Case {
    int number;
    const char* bore;
    int kind;
    const char* rating;
  };
  for (const Case& c : {
           Case{kAirMeterCalculator, "3", 1, "377.1"},     // held to the cap
           Case{kAirMeterCalculator, "1", 0, "19.7"},      // below the cap
           Case{kAirMeterCalculator, "1", -1, ""},         // no meter chosen
           Case{kRestrictorCalculator, "1", -1, "188.8"},  // no plate: the last kind's formula
           Case{kRestrictorCalculator, "1", 0, "60.0"},
           Case{kRestrictorCalculator, "1", 1, "72.3"},
       }) {
    CheckedCalc calc(c.number);
    calc.Choose(1, kBore);
    if (c.kind >= 0) calc.Choose(6, c.kind);
    calc.Type(4, c.bore);
    EXPECT_EQ(calc.Out(), c.rating) << c.number << " bore " << c.bore << " kind " << c.kind;
    EXPECT_FALSE(calc.form.Row(2).enabled || calc.form.Row(3).enabled);
    for (int k = 4; k <= 6; ++k) EXPECT_TRUE(calc.form.Row(k).enabled) << k;
  }
}

TEST(AirMeterRestrictor, TheBoreRowsFollowEachOtherInBothSets) {
  for (bool metric : {false, true}) {
    CheckedCalc calc(kRestrictorCalculator, metric);
    calc.Choose(1, kBore);
    calc.Choose(6, 0);
    calc.Type(4, "2");
    EXPECT_EQ(calc.form.Row(5).text, "50.8");
    EXPECT_EQ(calc.Out(), "240.1");
    calc.Type(5, "50");
    EXPECT_EQ(calc.form.Row(4).text, "1.969");
    EXPECT_EQ(calc.form.RowCheckSuppressed, 0);
    // Leaving the row the calculator wrote finds it inside its limits.
    calc.Type(4, calc.form.Row(4).text);
    EXPECT_TRUE(calc.Prompter().shown.empty());
  }
}

TEST(AirMeterRestrictor, AfterAnotherRowWasEditedTheInchRowLeads) {
  CheckedCalc calc(kRestrictorCalculator);
  calc.Choose(1, kBore);
  calc.Choose(6, 0);
  calc.Type(4, "2");
  // Switched to the flow test and back, with a flow-test row edited between.
  calc.Choose(1, kFlowTest);
  calc.Type(2, "28");
  calc.Choose(1, kBore);
  EXPECT_EQ(calc.Out(), "240.1");
  EXPECT_EQ(calc.form.Row(5).text, "50.8");
  // Only millimetres left: they count, converted.
  calc.Put(4, "");
  EXPECT_EQ(calc.Out(), "240.1");
  calc.Put(5, "");
  EXPECT_EQ(calc.Out(), "");
}

TEST(AirMeterRestrictor, ClearingTheEditedBoreGivesNoResultAndLeavesItsPartner) {
  CheckedCalc calc(kAirMeterCalculator);
  calc.Choose(1, kBore);
  calc.Choose(6, 2);
  calc.Type(4, "2");
  ASSERT_NE(calc.Out(), "");
  calc.Put(4, "");
  EXPECT_EQ(calc.Out(), "");
  EXPECT_EQ(calc.form.Row(5).text, "50.8");
}

}  // namespace
}  // namespace vm
