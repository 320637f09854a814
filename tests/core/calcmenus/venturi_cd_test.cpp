// The venturi's discharge coefficient, searched from one flow and drop.
#include "calcmenus/venturi_cd.h"

#include <gtest/gtest.h>

#include "shipped_calc.h"

namespace vm {
namespace {

using testing::ShippedCalc;

TEST(VenturiCd, SearchSettlesWhereTheRelationGivesTheMeasuredDrop) {
  struct Case {
    double diameter, cfm, drop;
    double coefficient;
    int passes;  // 0: not checked
  };
  // From .831 at 132 passes to 1.722 at 1023, the coefficient grows by .891 over 891 passes, a
  // step of .001 per pass. Changing the start or the step would therefore break the pass counts.
  // The choked case is recognised on the first pass.
  const Case cases[] = {
      {1.375, 150, 20.4, 0.831, 132},
      {1.375, 190, 40, 0.783, 0},
      {1.5, 400, 20, kVenturiChoked, 1},
      {1.375, 100, 2, 1.722, 1023},
  };
  for (const Case& c : cases) {
    const VenturiSearch search = SearchVenturiCoefficient(c.diameter, c.cfm, c.drop);
    // The coefficient is optional and is dereferenced on the next line, so a search without a
    // result must end the test here.
    ASSERT_TRUE(search.coefficient) << c.diameter << " " << c.cfm << " " << c.drop;
    EXPECT_NEAR(*search.coefficient, c.coefficient, 1e-9) << c.cfm;
    if (c.passes) {
      EXPECT_EQ(search.passes, c.passes) << c.cfm;
    }
  }
}

TEST(VenturiCd, SearchThatNeverSettlesStopsAtItsBoundWithNothing) {
  // A trickle through a large venturi: one step carries the drop across
  // its tolerance band and back.
  const VenturiSearch search = SearchVenturiCoefficient(2, 2, 10);
  EXPECT_FALSE(search.coefficient);
  // Running out of passes is reported by an empty coefficient together with the full count, unlike
  // choking, which returns a marker value.
  EXPECT_EQ(search.passes, kVenturiSearchLimit);
}

TEST(VenturiCd, OutputOnTheShippedWindow) {
  struct Case {
    std::initializer_list<const char*> rows;
    const char* output;
  };
  const Case cases[] = {
      {{"1.375", "150", "20.4"}, ".831"},
      {{"1.5", "400", "20"}, "-.999"},
      {{"1.375", "100", "2"}, "1.722"},
      {{"", "150", "20.4"}, ""},
      {{"1.375", "0", "20.4"}, ""},
      {{"1.375", "150", ""}, ""},
      {{"2", "2", "10"}, ""},
  };
  // The same rows must give the same output under both unit settings. An empty or zero entry
  // yields nothing, as does a search that never settles, but the choked marker does appear in the
  // output, as -.999.
  for (const bool metric : {false, true}) {
    for (const Case& c : cases) {
      ShippedCalc calc(kVenturiCalculator, metric);
      EXPECT_EQ(calc.Open(), "");
      calc.Type(1, c.rows);
      EXPECT_EQ(calc.Compute(), c.output) << *c.rows.begin() << " " << metric;
    }
  }
}

TEST(VenturiCd, NormalRangeRefusesTheChokedValue) {
  for (const bool metric : {false, true}) {
    const CalcDescription d = testing::ShippedCalcDescription(kVenturiCalculator, metric);
    EXPECT_GE(*d.normalLow, 0.6);
    EXPECT_LE(*d.normalHigh, 1.0);
    // The choked marker must stay below the low limit, because the limits are what make the menu
    // question a result instead of writing it to the specs.
    EXPECT_LT(kVenturiChoked, *d.normalLow);
  }
}

}  // namespace
}  // namespace vm
