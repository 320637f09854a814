// The exhaust system's rating by kind of system, and the collector
// diameter from the pipes that enter it.
#include "calcmenus/exhaust_collector.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/spec_slots.h"
#include "shipped_calc.h"

namespace vm {
namespace {

using testing::ShippedCalc;

TEST(ExhaustCfm, BaseNumberScaledByTheKindOfSystem) {
  struct Case {
    const char* base;
    int kind;
    const char* rating;
  };
  // The factors are 8, 2.4, 1.6, .8 and 1.6 in list order. No kind chosen, an empty base and a
  // base of zero all give a blank instead of a rating of 0.
  const Case cases[] = {{"100", 0, "800"}, {"100", 1, "240"}, {"100", 2, "160"}, {"100", 3, "80"},
                        {"100", 4, "160"}, {"100", -1, ""},   {"", 0, ""},       {"0", 2, ""}};
  for (const Case& c : cases) {
    ShippedCalc calc(kExhaustCfmCalculator);
    EXPECT_EQ(calc.Open(), "");
    calc.Type(1, {c.base});
    if (c.kind >= 0) calc.Choose(2, c.kind);
    EXPECT_EQ(calc.Compute(), c.rating) << c.base << " " << c.kind;
  }
}

// Each kind of system names the factor by which it multiplies the muffler
// rating typed, in both sets of files: the rating shown is that many times
// the number typed.
TEST(ExhaustCfm, EachKindSaysTheFactorItApplies) {
  for (const bool metric : {false, true}) {
    const CalcDescription d = testing::ShippedCalcDescription(kExhaustCfmCalculator, metric);
    ASSERT_EQ(d.rows.size(), 2u);
    EXPECT_EQ(d.rows[0].label, "CFM Rating of One Muffler");
    const std::vector<std::string>& kinds = d.rows[1].entries;
    ASSERT_EQ(kinds.size(), 5u);
    for (int kind = 0; kind < 5; ++kind) {
      const std::string& text = kinds[static_cast<std::size_t>(kind)];
      SCOPED_TRACE(text);
      const std::size_t at = text.find("(x");
      ASSERT_NE(at, std::string::npos);
      ASSERT_EQ(text.back(), ')');
      // The length drops the two characters of "(x" and the closing bracket, which is why the
      // bracket is asserted first: "(x2.4)" leaves "2.4".
      const double factor = std::stod(text.substr(at + 2, text.size() - at - 3));
      ShippedCalc calc(kExhaustCfmCalculator, metric);
      calc.Open();
      calc.Type(1, {"400"});
      calc.Choose(2, kind);
      // Rounding keeps a product such as 400 x 2.4 at 960 even if the floating point result falls
      // just short of it.
      EXPECT_EQ(calc.Compute(), std::to_string(std::lround(400 * factor)));
    }
  }
}

// The three diameters differ so that the prefilled pipe size shows which header section was read.
EngineData Headers(const char* design, const char* cylinders) {
  EngineData engine;
  engine.SpecStore[slot::ExhaustDesign] = design;
  engine.SpecStore[slot::HeaderPrimaryDiameter] = "1.75";
  engine.SpecStore[slot::HeaderSection2Diameter] = "1.875";
  engine.SpecStore[slot::HeaderSection3Diameter] = "2";
  engine.SpecStore[slot::CylinderCount] = cylinders;
  return engine;
}

TEST(Collector, PrefillTakesTheLastHeaderSectionAndThePipesPerCollector) {
  struct Case {
    const char* design;
    const char* cylinders;
    const char* pipe;
    const char* pipes;
  };
  // Design 0 takes the primary, 1 and 2 the second section, 3 the third. Three or four cylinders
  // keep all their pipes in one collector, while the whole counts from 6 up are halved with a half
  // going up: 9 gives 5 and 13 gives 7, where rounding to even would give 4 and 6. The fractional
  // count 6.5 passes through unchanged.
  const Case cases[] = {
      {"0", "8", "1.75", "4"}, {"2", "8", "1.875", "4"}, {"1", "8", "1.875", "4"},
      {"3", "8", "2", "4"},    {"0", "4", "1.75", "4"},  {"0", "7", "1.75", "4"},
      {"0", "6", "1.75", "3"}, {"0", "9", "1.75", "5"},  {"0", "6.5", "1.75", "6.5"},
      {"0", "3", "1.75", "3"}, {"0", "13", "1.75", "7"}, {"0", "11", "1.75", "6"},
  };
  for (const Case& c : cases) {
    ShippedCalc calc(kCollectorCalculator, false, 1, Headers(c.design, c.cylinders));
    EXPECT_EQ(calc.Open(), "");
    EXPECT_EQ(calc.form.Row(1).text, c.pipe) << c.design;
    EXPECT_EQ(calc.form.Row(2).text, c.pipes) << c.cylinders;
    EXPECT_FALSE(calc.Enabled(2));
    EXPECT_TRUE(calc.Enabled(1));
  }
}

TEST(Collector, DiameterFromThePipesTotalAreaAndTheChosenSize) {
  ShippedCalc calc(kCollectorCalculator, false, 1, Headers("0", "8"));
  calc.Open();
  // Four pipes of 1.75 have the area of one pipe of 1.75 x 2 = 3.50. The percentage applies to the
  // area, so the diameter changes by its square root: 3.50 x 1.0488 = 3.67 for 10% larger, and
  // 3.50 x .9487 = 3.32 for 10% smaller.
  EXPECT_EQ(calc.Choose(3, calc.ItemStartingWith(3, "0% larger")).Compute(), "3.50");
  EXPECT_EQ(calc.Choose(3, calc.ItemStartingWith(3, "10% larger")).Compute(), "3.67");
  EXPECT_EQ(calc.Choose(3, calc.ItemStartingWith(3, "10% smaller")).Compute(), "3.32");
  // An empty diameter counts as zero and still gives a result, unlike the negative pipe count
  // below. The size chosen last stays in force for both.
  calc.Type(1, {""});
  EXPECT_EQ(calc.Compute(), ".00");
  // A pipe count below nothing has no area.
  calc.Type(1, {"1.75", "-4"});
  EXPECT_EQ(calc.Compute(), "");
}

}  // namespace
}  // namespace vm
