/*
 * Checks the flow list, from its " ~ " separated text to sorted rows, and the curve fit that turns
 * lifts and flows into one coefficient. ConvertFlowTable splits and sorts the text and, when it is
 * given valves, also fits. The fit rests on FlowBenchPressure, EvaluateFlowPoint and
 * FlowCoefModel, which are tested alone first. ModelFlow runs the same formulas backwards to make
 * flows whose right answer is known.
 */
#include "filelib/flow_list.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "filelib/flow_curve_fit.h"

namespace vm {
namespace {

// A flow list as the standard edition writes it: every item followed by " ~ ".
std::string ListText(const std::vector<std::string>& items) {
  std::string text;
  for (const auto& item : items) text += item + " ~ ";
  return text;
}

// The flow through `valves` valves of diameter `d` that the model at
// `scale` predicts at `lift` on a bench pulling `testPressure` in. of water.
double ModelFlow(double scale, double lift, double d, int valves, double testPressure) {
  const double pressure = FlowBenchPressure(testPressure);
  // A flow equal to the valve count is a flow of 1 through each valve. Its coefficient is thus the
  // coefficient per unit of flow, and dividing the model's coefficient by it gives the flow per
  // valve. This relies on the coefficient growing in proportion to the flow.
  const FlowPointValue unit = EvaluateFlowPoint({lift, 1.0 * valves}, pressure, d, valves);
  const double ratio = lift / d;
  return valves * FlowCoefModel(scale, std::min(ratio, 0.25), ratio) / unit.coefficient;
}

TEST(ConvertFlowTable, SortsRowsAscendingAndDropsEmptyLifts) {
  FlowList list = ConvertFlowTable("28 ~ .4 ~ .1 ~ ");
  EXPECT_EQ(list.TestPressure(), "28");
  EXPECT_EQ(list.Lift(0), ".1");
  EXPECT_EQ(list.Lift(1), ".4");
  EXPECT_EQ(list.Lift(2), "");
  EXPECT_EQ(list.Flow(0), "");
  EXPECT_EQ(list.Flow(1), "");
  // lastRow is not simply the last row with a lift: two rows are filled here, yet it is 4, while
  // the full list below gives 2 for three rows.
  EXPECT_EQ(list.lastRow, 4);
  EXPECT_FALSE(list.coefficient.has_value());

  // The order is the test pressure, eight lifts, then eight flows. A flow belongs to the lift at
  // the same place, so the sort must move both: .5 goes with 210, .2 with 120 and .3 with 165.
  list = ConvertFlowTable(ListText(
      {"25", ".5", ".2", "", ".3", "", "", "", "", "210", "120", "", "165", "", "", "", ""}));
  EXPECT_EQ(list.Lift(0), ".2");
  EXPECT_EQ(list.Flow(0), "120");
  EXPECT_EQ(list.Lift(1), ".3");
  EXPECT_EQ(list.Flow(1), "165");
  EXPECT_EQ(list.Lift(2), ".5");
  EXPECT_EQ(list.Flow(2), "210");
  EXPECT_EQ(list.lastRow, 2);
}

TEST(ConvertFlowTable, EqualLiftsPutTheLaterRowFirst) {
  const FlowList list =
      ConvertFlowTable(ListText({"28", ".3", ".3", "", "", "", "", "", "", "100", "200"}));
  EXPECT_EQ(list.Flow(0), "200");
  EXPECT_EQ(list.Flow(1), "100");
  EXPECT_EQ(list.lastRow, 1);
}

TEST(ConvertFlowTable, KeepsTwentyItemsAndTextWithoutSeparator) {
  std::vector<std::string> items;
  for (int k = 1; k <= 23; ++k) items.push_back(std::to_string(k));
  FlowList list = ConvertFlowTable(ListText(items) + "tail");
  // The items are counted from 1: the first text, "1", is the test pressure at items[1], so the
  // number in each text equals its index.
  EXPECT_EQ(list.items[18], "18");
  EXPECT_EQ(list.items[20], "20");

  list = ConvertFlowTable("Ported by hand");
  EXPECT_EQ(list.TestPressure(), "Ported by hand");
  EXPECT_EQ(list.Lift(0), "");
}

TEST(FlowBench, PressureAndFlowAreas) {
  EXPECT_NEAR(FlowBenchPressure(28), 15.705, 0.001);
  // Curtain area up to a quarter of the diameter, the valve area above.
  EXPECT_NEAR(EvaluateFlowPoint({0.4, 100}, 15.7, 2, 1).area, std::numbers::pi * 0.8, 1e-12);
  // At a lift of 0.5 and a diameter of 2 the two formulas meet: pi * 2 * 0.5 and pi * 2 * 2 / 4
  // are both pi, so the area has no jump there.
  EXPECT_NEAR(EvaluateFlowPoint({0.5, 100}, 15.7, 2, 1).area, std::numbers::pi, 1e-12);
  EXPECT_NEAR(EvaluateFlowPoint({0.6, 100}, 15.7, 2, 1).area, std::numbers::pi, 1e-12);
  EXPECT_DOUBLE_EQ(EvaluateFlowPoint({0.6, 100}, 15.7, 2, 2).flowPerValve, 50);
  EXPECT_EQ(EvaluateFlowPoint({0, 100}, 15.7, 2, 1).coefficient, 0);
  // No pressure difference on the bench: nothing measured, no division by zero.
  EXPECT_EQ(EvaluateFlowPoint({0.3, 100}, 14.7, 2, 1).coefficient, 0);
}

TEST(FlowCoefModel, HighLiftCapsAndClamps) {
  EXPECT_NEAR(FlowCoefModel(0.6, 0.25, 0.4), 0.75, 1e-12);
  EXPECT_NEAR(FlowCoefModel(0.6, 0.25, 0.25), 0.6 * (1.91 - 0.85 - 0.0484), 1e-12);
  // The scale times 1.0116, the factor from the line above, gives about 0.02, which is raised to
  // the floor of 0.05. The next line meets the ceiling of 0.85.
  EXPECT_EQ(FlowCoefModel(0.02, 0.25, 0.25), 0.05);
  EXPECT_EQ(FlowCoefModel(2, 0.1, 0.1), 0.85);
}

TEST(FitCurve, ModelPointsFitBackToTheirScale) {
  const double d = 2.02;
  std::vector<FlowPoint> points;
  // With a diameter of 2.02 these lifts are ratios of about 0.149, 0.223 and 0.297, so the points
  // lie on both sides of the quarter where the area formula changes.
  for (double lift : {0.3, 0.45, 0.6}) points.push_back({lift, ModelFlow(0.5, lift, d, 1, 28)});
  FlowCurveFit fit = FitCurve(points, FlowBenchPressure(28), d, 1);
  ASSERT_TRUE(fit.fitted);
  EXPECT_EQ(fit.coefficientText, "50.0");
  EXPECT_EQ(fit.rating, "Very Well");

  // The same through a flow list, one point only, and a scattered list.
  std::string text =
      ListText({"28", ".3", ".45", ".6", "", "", "", "", "", std::to_string(points[0].flow),
                std::to_string(points[1].flow), std::to_string(points[2].flow)});
  FlowList list = ConvertFlowTable(text, FlowListValves{d, 1});
  ASSERT_TRUE(list.coefficient.has_value());
  // The fitted value is in percent: a scale of 0.5 comes back as 50. The flows went through text
  // with six decimals, hence the tolerance.
  EXPECT_NEAR(*list.coefficient, 50, 0.05);

  fit = FitCurve({points[2]}, FlowBenchPressure(28), d, 1);
  EXPECT_EQ(fit.coefficientText, "50.0");

  // Raising the lowest point and lowering the highest leaves no single scale that suits all three.
  // A fit is still made, but must not earn either of the ratings named below.
  points[0].flow *= 1.6;
  points[2].flow *= 0.6;
  fit = FitCurve(points, FlowBenchPressure(28), d, 1);
  ASSERT_TRUE(fit.fitted);
  EXPECT_NE(fit.rating, "Very Well");
  EXPECT_NE(fit.rating, "Well");
}

TEST(FitCurve, NothingToFitGivesTheSmallestCoefficient) {
  // A valve diameter of 0, or a pressure of 14.7 and so no difference across the port, leaves no
  // usable point.
  EXPECT_FALSE(FitCurve({{0.3, 150}}, 15.7, 0, 1).fitted);
  EXPECT_FALSE(FitCurve({{0.3, 150}}, 14.7, 2, 1).fitted);
  const struct {
    const char* text;
  } cases[] = {{"28 ~ "}, {"28 ~ .4 ~ .1 ~ "}, {"0 ~ .4 ~ ~ ~ ~ ~ ~ ~ ~ 180 ~ "}, {""}};
  for (const auto& c : cases) {
    const FlowList list = ConvertFlowTable(c.text, FlowListValves{2, 1});
    // Because valves were given, the list must hold a coefficient even without a usable point. An
    // empty optional does not equal 0.05, so this also checks that one was set.
    EXPECT_EQ(list.coefficient, 0.05) << c.text;
  }
  EXPECT_EQ(ConvertFlowTable("28 ~ .4 ~ ~ ~ ~ ~ ~ ~ ~ 180 ~ ", FlowListValves{0, 1}).coefficient,
            0.05);
}

}  // namespace
}  // namespace vm
