// The carburettor CFM rating from its bores and venturis, and from one
// flow bench reading, on the shipped description files.
#include "calcmenus/carb_cfm.h"

#include <gtest/gtest.h>

#include "shipped_calc.h"

namespace vm {
namespace {

using testing::ShippedCalc;

// Row 1 and the top of row 6 are copied before Open, which changes the form in place. Afterwards
// both lists sit 40 higher, and row 1's list has grown 600 leftwards at its label's expense, so
// its right edge stays put.
TEST(CarbCfm, OpensEmptyWithTheDependentRowsDisabledAndTheTypeRowWidened) {
  ShippedCalc calc(kCarbCfmCalculator);
  const CalcRow plain = calc.form.Row(1);
  const int venturiTop = calc.form.Row(6).top;
  EXPECT_EQ(calc.Open(), "");
  for (int k : {5, 7, 8, 9}) EXPECT_FALSE(calc.Enabled(k)) << k;
  for (int k : {2, 3, 4}) EXPECT_TRUE(calc.Enabled(k)) << k;
  EXPECT_EQ(calc.form.Row(1).top, plain.top);
  EXPECT_EQ(calc.form.Row(1).ListTop(), plain.top - 40);
  EXPECT_EQ(calc.form.Row(6).ListTop(), venturiTop - 40);
  EXPECT_EQ(calc.form.Row(1).listLeft, plain.listLeft - 600);
  EXPECT_EQ(calc.form.Row(1).listWidth, plain.listWidth + 600);
  EXPECT_EQ(calc.form.Row(1).labelWidth, plain.labelWidth - 600);
  EXPECT_TRUE(calc.form.Row(2).text.empty());
}

TEST(CarbCfm, BoreFlowFollowsItsCurveUpToTheOrificeLimit) {
  EXPECT_NEAR(ThrottleBoreFlow(1.6875), 181.37, 0.01);
  EXPECT_NEAR(ThrottleBoreFlow(3), 702.31, 0.01);
}

TEST(CarbCfm, RatingsFromBoresAndVenturis) {
  struct Case {
    int type;
    const char* bores;  // primary bore diameter, in
    int venturiMethod;  // -1 none chosen
    const char* venturis;
    const char* adjust;
    const char* rating;
  };
  // Four bores of 1.6875 in make 4 x 181.37 = 725.48, shown as 725. Without a type the rating
  // stays blank, whatever else is filled in. With venturi method 1 the adjustment must be given
  // too: "0" counts as an entry, an empty text does not.
  const Case cases[] = {
      {0, "1.6875", -1, "", "", "725"},      {2, "1.6875", 0, "", "", "806"},
      {0, "3", -1, "", "", "2809"},  // four bores held at 702.31
      {-1, "1.6875", -1, "", "", ""},        {-1, "1.6875", 1, "1.375", "0", ""},
      {0, "1.6875", 1, "1.375", "0", "458"}, {0, "1.6875", 1, "1.375", "", ""},
      {0, "1.6875", 2, ".1", "0", ""},
  };
  for (const Case& c : cases) {
    ShippedCalc calc(kCarbCfmCalculator);
    calc.Open();
    if (c.type >= 0) calc.Choose(1, c.type);
    if (c.venturiMethod >= 0) calc.Choose(6, c.venturiMethod);
    // Type fills consecutive rows, here 2 to 5 and then 7 to 9. It also writes to disabled rows,
    // whose empty texts do not block the rating.
    calc.Type(2, {"4", c.bores, "0", ""}).Type(7, {"4", c.venturis, c.adjust});
    EXPECT_EQ(calc.Compute(), c.rating) << c.type << " " << c.bores << " " << c.venturiMethod;
    EXPECT_EQ(calc.Enabled(7), c.venturiMethod > 0);
  }
}

TEST(CarbCfm, SecondariesCountOnceTheyAreGiven) {
  ShippedCalc calc(kCarbCfmCalculator);
  calc.Open();
  // Two primaries and two secondaries of one size equal the four bores above, hence the same 725.
  calc.Choose(1, 0).Type(2, {"2", "1.6875", "2", "1.6875"});
  EXPECT_EQ(calc.Compute(), "725");
  EXPECT_TRUE(calc.Enabled(5));
}

TEST(CarbCfm, MillimetreBoresGiveTheSameFlow) {
  ShippedCalc calc(kCarbCfmCalculator, true);
  calc.Open();
  // 42.8625 mm is 1.6875 x 25.4.
  calc.Choose(1, 0).Type(2, {"4", "42.8625", "0"});
  EXPECT_EQ(calc.Compute(), "725");
}

TEST(CarbFlowBench, ScalesTheReadingToTheRatingPressureAndTheWholeCarb) {
  struct Case {
    const char* flow;
    const char* pressure;
    const char* share;  // the chosen item's text; empty for none
    const char* rating;
  };
  // 300 CFM through half the carburettor is 600 for the whole, and the square root of 20.4 / 28
  // brings that to 512.
  const Case cases[] = {
      {"300", "28", "50%", "512"}, {"300", "", "50%", ""},  {"", "28", "50%", ""},
      {"300", "28", "", ""},       {"300", "0", "50%", ""}, {"300", "28", "half", ""},
      {"300", "28", "0%", ""},
  };
  for (const Case& c : cases) {
    ShippedCalc calc(kCarbFlowBenchCalculator);
    EXPECT_EQ(calc.Open(), "");
    if (*c.share) {
      // The list is replaced by the one text under test, so item 0 can be a share that has no
      // number or is zero. Both must leave the rating blank.
      calc.form.Row(3).entries = {c.share};
      calc.Choose(3, 0);
    }
    calc.Type(1, {c.flow, c.pressure});
    EXPECT_EQ(calc.Compute(), c.rating) << c.flow << " @ " << c.pressure << " " << c.share;
  }
}

TEST(CarbFlowBench, ShippedSharesAreTheirPercentages) {
  ShippedCalc calc(kCarbFlowBenchCalculator);
  // At 20.4 the pressure correction is 1, which leaves the share as the only factor.
  calc.Type(1, {"300", "20.4"});
  for (int item = 0; item < static_cast<int>(calc.form.Row(3).entries.size()); ++item) {
    calc.Choose(3, item);
    // stod stops at the percent sign, so an entry starting with "50%" gives .5 and a rating of
    // 600.
    const double share = std::stod(calc.Entry(3, item)) / 100;
    EXPECT_EQ(calc.Compute(), FormatMask(300 / share, "#####")) << calc.Entry(3, item);
  }
  EXPECT_EQ(calc.Entry(3, 0).rfind("100%", 0), 0u);
}

}  // namespace
}  // namespace vm
