// The valve spring calculator in the windows its shipped files build: the
// rate from two points in inches and in millimetres, its two masks, equal
// heights and an empty row.
#include "calcmenus/spring_rate.h"

#include <gtest/gtest.h>

#include "shipped_calc_form.h"

namespace vm {
namespace {

using testing::CheckedCalc;

TEST(SpringRate, RateAndSeatedForceFromTwoPoints) {
  struct Case {
    bool metric;
    const char* rows[4];
    const char* rate;
    const char* seated;
  };
  for (const Case& c : {
           Case{false, {"300", "1.9", "750", "1.4"}, "900", "300"},
           Case{true, {"300", "48.26", "750", "35.56"}, "900", "300"},
           Case{false, {"80", "2.0", "95", "1.8"}, "75.0", "80.0"},
           Case{false, {"100", "2", "200", "1"}, "100", "100"},
           Case{false, {"100", "2", "199.9", "1"}, "99.9", "100"},
           Case{false, {"750", "1.9", "300", "1.4"}, "-900", "750"},
           Case{false, {"300", "1.6", "750", "1.6"}, ".0", ".0"},
           Case{false, {"0", "1.9", "450", "1.4"}, "900", ".0"},
       }) {
    CheckedCalc calc(kSpringRateCalculator, c.metric);
    for (int k = 1; k <= 4; ++k) calc.Type(k, c.rows[k - 1]);
    EXPECT_EQ(calc.Out(0), c.rate) << c.rows[0] << " " << c.rows[1];
    EXPECT_EQ(calc.Out(1), c.seated) << c.rows[0] << " " << c.rows[1];
  }
}

TEST(SpringRate, AnEmptyRowGivesNoRateButStillASeatedForce) {
  CheckedCalc calc(kSpringRateCalculator);
  EXPECT_EQ(calc.Out(0), "");
  EXPECT_EQ(calc.Out(1), ".0");
  calc.Type(2, "1.9");
  calc.Type(3, "750");
  calc.Type(4, "1.4");
  EXPECT_EQ(calc.Out(0), "");
  EXPECT_EQ(calc.Out(1), ".0");
  calc.Type(1, "300");
  EXPECT_EQ(calc.Out(0), "900");
  EXPECT_EQ(calc.Out(1), "300");
}

}  // namespace
}  // namespace vm
