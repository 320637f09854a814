// The compression ratio calculator from its shipped files, in inches and
// in millimetres, with the gap above the top ring and with a dish.
#include "calcmenus/compression_ratio.h"

#include <gtest/gtest.h>

#include "engine/spec_slots.h"
#include "shipped_calculator.h"

namespace vm {
namespace {

TEST(CompressionRatioCalc, OpensWithTheBoreAsGasketBoreAndNoRatio) {
  testing::ShippedCalculator calc;
  calc.Spec(slot::Bore, "4");
  calc.Spec(slot::Stroke, "3.48");
  CalcForm& form = calc.Open(kCompressionRatioCalculator);
  EXPECT_EQ(form.Row(4).text, "4");
  EXPECT_EQ(form.Output(0), "");
  EXPECT_EQ(form.Output(1), "0");
  EXPECT_FALSE(form.Row(7).enabled);
  EXPECT_FALSE(form.Row(8).enabled);
  EXPECT_EQ(form.RowChoice(6), -1);
  // The gap question's label takes room from its list; the list's right edge stays.
  const CalcRow designed =
      BuildCalcForm(testing::ShippedDescription("COMPRT", false), kCompressionRatioCalculator, 0)
          .Row(6);
  EXPECT_EQ(form.Row(6).labelWidth, designed.labelWidth + 900);
  EXPECT_EQ(form.Row(6).listLeft + form.Row(6).listWidth, designed.listLeft + designed.listWidth);
  EXPECT_NE(form.noteText.find(" 4 and Stroke = 3.48.  If this is incorrect"), std::string::npos)
      << form.noteText;
}

TEST(CompressionRatioCalc, RatioAndClearanceVolume) {
  struct Case {
    bool metric;
    const char* bore;
    const char* stroke;
    const char* dome;
    const char* gasket;
    const char* gasketBore;
    const char* deck;
    int gap;  // choice of row 6, -1 none
    const char* ratio;
    const char* volume;
  };
  for (const Case& c : {
           Case{false, "4", "3.48", "5", ".040", "4.1", ".025", -1, "10.84", "72.8"},
           Case{false, "4", "3.48", "5", ".040", "4.1", ".025", 1, "10.76", "73.4"},
           Case{false, "4", "3.48", "5", ".040", "4.1", ".025", 0, "10.84", "72.8"},
           Case{false, "4", "3.48", "-5", ".040", "4.1", ".025", -1, "9.66", "82.8"},
           Case{true, "101.6", "88.39", "5", "1.016", "104.14", ".635", -1, "10.84", "72.8"},
       }) {
    testing::ShippedCalculator calc;
    calc.prefs = testing::UnitPrefs(c.metric);
    calc.Spec(slot::Bore, c.bore);
    calc.Spec(slot::Stroke, c.stroke);
    CalcForm& form = calc.Open(kCompressionRatioCalculator);
    calc.Type(1, "64");
    calc.Type(2, c.dome);
    calc.Type(3, c.gasket);
    calc.Type(4, c.gasketBore);
    calc.Type(5, c.deck);
    calc.Type(7, c.metric ? "7.62" : ".3");
    calc.Type(8, c.metric ? "101.092" : "3.98");
    calc.Choose(6, c.gap);
    EXPECT_EQ(form.Output(0), c.ratio) << c.metric << " " << c.dome << " " << c.gap;
    EXPECT_EQ(form.Output(1), c.volume);
    // The gap rows keep their entries and count only while the gap is added.
    EXPECT_EQ(form.Row(7).enabled, c.gap == 1);
    EXPECT_EQ(form.Row(8).enabled, c.gap == 1);
  }
}

}  // namespace
}  // namespace vm
