// The supercharger editors' calculators in the windows their shipped files
// build: belt ratio, island CFM, the turbine nozzle diameter three ways in
// inches and millimetres, and the intercooler rating.
#include "calcmenus/supercharger_intercooler.h"

#include <gtest/gtest.h>

#include "shipped_calc_form.h"

namespace vm {
namespace {

using testing::CheckedCalc;

// List positions: the first pair belongs to row 1, the method, and the second to row 3, the way
// the housing is given.
constexpr int kFromCompressor = 0;
constexpr int kFromHousing = 1;
constexpr int kByFigures = 0;
constexpr int kByArea = 1;

// The turbo editor with the island CFM of stage 1 (item 0) and stage 2
// (item 6).
EditorLiveValues Turbo(const char* stage1, const char* stage2) {
  EditorLiveValues live;
  live.texts.assign(17, "");
  live.texts[0] = stage1;
  live.texts[6] = stage2;
  return live;
}

// The first element stands for row 2 and the last for row 6; row 1, the method, is left out.
std::vector<bool> Enabled(const CheckedCalc& calc) {
  std::vector<bool> enabled;
  for (int k = 2; k <= 6; ++k) enabled.push_back(calc.form.Row(k).enabled);
  return enabled;
}

TEST(SuperchargerIntercooler, BeltRatioIsCrankOverBlowerPulley) {
  for (int number : {kRootsBeltCalculator, kCentBeltCalculator}) {
    CheckedCalc calc(number);
    calc.Type(2, "6");
    EXPECT_EQ(calc.Out(), "") << "no blower pulley";
    calc.Type(1, "4");
    EXPECT_EQ(calc.Out(), "1.50");
    // Put skips the row's limit check that Type makes, so a zero divisor reaches the computation.
    calc.Put(1, "0");
    EXPECT_EQ(calc.Out(), "");
  }
}

TEST(SuperchargerIntercooler, IslandCfmFromMassFlowAndAirState) {
  CheckedCalc calc(kIslandCfmCalculator, true);
  calc.Type(1, "40");
  calc.Type(2, "520");
  EXPECT_EQ(calc.Out(), "") << "no pressure";
  calc.Type(3, "29.92");
  // Air at 520 degrees absolute and 29.92 inches of mercury weighs about .0763 lb per cubic foot,
  // and 40 / .0763 is 524. The figures are the same units in the millimetre set.
  EXPECT_EQ(calc.Out(), "524");
  calc.Put(3, "0");
  EXPECT_EQ(calc.Out(), "");
  calc.Put(3, "29.92");
  calc.Put(2, "0");
  EXPECT_EQ(calc.Out(), "");
}

TEST(SuperchargerIntercooler, NozzleOpensWithTheStagesIslandFlowAndNoMethod) {
  for (int stage : {0, 1}) {
    // The stage is passed as the side, which decides whether box 0 or box 6 fills row 2.
    CheckedCalc calc(kNozzleDiameterCalculator, false, stage, Turbo("480", "500"));
    EXPECT_EQ(calc.form.Row(2).text, stage == 0 ? "480" : "500");
    EXPECT_EQ(calc.Out(), "");
    EXPECT_EQ(Enabled(calc), std::vector<bool>(5, false));
    calc.Choose(1, kFromCompressor);
    // The diameter follows the square root of the flow: 1.71 x root(480 / 500) is 1.68.
    EXPECT_EQ(calc.Out(), stage == 0 ? "1.68" : "1.71");
    EXPECT_EQ(Enabled(calc), (std::vector<bool>{true, false, false, false, false}));
  }
}

TEST(SuperchargerIntercooler, NozzleDiameterThreeWaysInBothSets) {
  struct Case {
    bool metric;
    int method;
    int housing;
    const char* row;  // row 2 for the compressor flow, else the housing's rows
    const char* figures[2];
    const char* diameter;
  };
  // All six cases describe one nozzle of 2.3 sq in: the root of 4 x 2.3 / pi is 1.71 in, or 43.47
  // mm. The figures multiply to the same area, .5 x 4.6 = 2.3. In the millimetre set the area is
  // in square centimetres, 14.84, and the second figure in millimetres, 116.84.
  for (const Case& c : {
           Case{false, kFromCompressor, -1, "500", {}, "1.71"},
           Case{true, kFromCompressor, -1, "500", {}, "43.47"},
           Case{false, kFromHousing, kByArea, "2.3", {}, "1.71"},
           Case{true, kFromHousing, kByArea, "14.84", {}, "43.47"},
           Case{false, kFromHousing, kByFigures, nullptr, {".5", "4.6"}, "1.71"},
           Case{true, kFromHousing, kByFigures, nullptr, {".5", "116.84"}, "43.47"},
       }) {
    CheckedCalc calc(kNozzleDiameterCalculator, c.metric);
    calc.Choose(1, c.method);
    if (c.method == kFromCompressor) {
      calc.Type(2, c.row);
    } else {
      calc.Choose(3, c.housing);
      // A null row marks the case given by two figures; it must not be typed, as a string cannot
      // be made from a null pointer.
      if (c.row) calc.Type(6, c.row);
      if (!c.row) calc.Type(4, c.figures[0]);
      if (!c.row) calc.Type(5, c.figures[1]);
    }
    EXPECT_EQ(calc.Out(), c.diameter) << c.metric << " " << c.method << " " << c.housing;
  }
}

TEST(SuperchargerIntercooler, HousingRowsFollowTheHousingChoice) {
  CheckedCalc calc(kNozzleDiameterCalculator);
  calc.Choose(1, kFromHousing);
  EXPECT_EQ(calc.Out(), "");
  // Choosing the housing opens only row 3 at first; row 6, or rows 4 and 5, follow once that list
  // has a choice.
  EXPECT_EQ(Enabled(calc), (std::vector<bool>{false, true, false, false, false}));
  calc.Choose(3, kByArea);
  EXPECT_EQ(Enabled(calc), (std::vector<bool>{false, true, false, false, true}));
  EXPECT_EQ(calc.Out(), "") << "no area";
  calc.Choose(3, kByFigures);
  EXPECT_EQ(Enabled(calc), (std::vector<bool>{false, true, true, true, false}));
  calc.Type(4, ".5");
  EXPECT_EQ(calc.Out(), "") << "no radius";
  // A negative product has no diameter.
  calc.Put(5, "-4.6");
  EXPECT_EQ(calc.Out(), "");
}

TEST(SuperchargerIntercooler, IntercoolerRatingAtTenInchesOfDrop) {
  CheckedCalc calc(kIntercoolerCalculator);
  calc.Type(1, "800");
  EXPECT_EQ(calc.Out(), "");
  calc.Type(2, "5");
  // The flow is scaled by the root of the pressure drop ratio: 800 x root(10 / 5) = 1131. A drop
  // of zero or less has no usable ratio and leaves the result blank.
  EXPECT_EQ(calc.Out(), "1131");
  calc.Put(2, "0");
  EXPECT_EQ(calc.Out(), "");
  calc.Put(2, "-5");
  EXPECT_EQ(calc.Out(), "");
}

}  // namespace
}  // namespace vm
