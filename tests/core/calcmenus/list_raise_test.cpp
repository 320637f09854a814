// Choice lists that a calculator's window sets a little above their rows:
// the list moves, its label stays on the row's line, and no other row's
// list moves.
#include <gtest/gtest.h>

#include <map>

#include "calcmenus/air_cleaner_carb_area.h"
#include "calcmenus/air_meter_restrictor.h"
#include "calcmenus/carb_cfm.h"
#include "calcmenus/compression_ratio.h"
#include "calcmenus/port_diameter.h"
#include "shipped_calc.h"

namespace vm {
namespace {

TEST(CalcListRaise, RaisedListsLeaveTheirLabelsOnTheRowsLine) {
  struct Case {
    int number;
    int side;
    std::map<int, int> raised;  // row -> twips
  };
  const Case cases[] = {
      {kCompressionRatioCalculator, 0, {{6, 50}}}, {kPortDiameterCalculator, 0, {{1, 50}}},
      {kRunnerDiameterCalculator, 0, {{1, 50}}},   {kHeaderDiameterCalculator, 1, {{1, 50}}},
      {kCarbCfmCalculator, 0, {{1, 40}, {6, 40}}}, {kAirCleanerCalculator, 0, {{1, 50}}},
      {kAirMeterCalculator, 0, {{1, 50}}},         {kRestrictorCalculator, 0, {{1, 50}}},
  };
  for (const Case& c : cases) {
    for (const bool metric : {false, true}) {
      testing::ShippedCalc calc(c.number, metric, c.side);
      const CalcForm designed = calc.form;
      calc.Open();
      for (int k = 1; k <= kCalcRowCount; ++k) {
        const CalcRow& row = calc.form.Row(k);
        const auto raise = c.raised.find(k);
        const int expected = raise == c.raised.end() ? 0 : raise->second;
        EXPECT_EQ(row.ListTop(), row.top - expected) << c.number << " row " << k;
        if (expected == 0) continue;
        EXPECT_TRUE(row.used && row.choice) << c.number << " row " << k;
        EXPECT_EQ(row.top, designed.Row(k).top) << c.number << " row " << k;
        EXPECT_EQ(row.ListTop(), designed.Row(k).top - expected) << c.number << " row " << k;
      }
    }
  }
}

}  // namespace
}  // namespace vm
