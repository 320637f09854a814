/*
 * Follows flow bench figures to effective flow areas. BuildFlowCoefTable turns the text cells of
 * one side of the engine into rows of lift and coefficient, QuarterLiftFlowCoef reads a
 * coefficient from such rows, and BuildFlowAreaTable combines them with a lift table into an area
 * for each 2 degree entry. Side supplies the geometry for the last step and works out the expected
 * area independently. Its lifts and the coefficient rows must be filled before Build.
 */
#include "sim/models/valves/flow_area_table.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/flow_coef.h"

namespace vm {
namespace {

double Coef(double pressure, double count, double diameter, double lift, double flow) {
  double coef = 0;
  CalcFlowCoef(pressure, count, diameter, lift, flow, coef);
  return coef;
}

TEST(FlowAreaCoefTable, RowsAreSortedAndRowsWithoutFlowLeftOut) {
  EngineData engine;
  engine.SpecStore[slot::ExhaustFlowTestPressure] = "28";
  const char* rows[][2] = {{".300", "180"}, {".100", "70"}, {".200", "0"},
                           {".500", "230"}, {".200", "130"}, {"", ""}};
  for (int r = 0; r < 6; ++r) {
    // The indexes are side, column and row: side 1 is the exhaust, column 0 holds lift and column
    // 1 flow. Of the six rows, the one with flow 0 and the blank one drop out, leaving four.
    engine.FlowTable[1][0][r] = rows[r][0];
    engine.FlowTable[1][1][r] = rows[r][1];
  }
  engine.FlowTable[0][1][0] = "999";  // the intake side is not read
  FlowCoefTable table{};
  int16_t valves = 1;
  ASSERT_EQ(BuildFlowCoefTable(engine, table, 1.6, valves, 1), 4);
  const double lifts[] = {0.1, 0.2, 0.3, 0.5};
  const double flows[] = {70, 130, 180, 230};
  for (int j = 0; j < 4; ++j) {
    EXPECT_DOUBLE_EQ(table[j][0], lifts[j]) << j;
    EXPECT_DOUBLE_EQ(table[j][1], Coef(28, 1, 1.6, lifts[j], flows[j])) << j;
  }
}

TEST(FlowAreaCoefTable, EmptyFlowColumnGivesNoRowsAndNoValvesBecomesOne) {
  EngineData engine;
  engine.FlowTable[0][0][0] = ".2";  // a lift without flow
  FlowCoefTable table{};
  int16_t valves = 0;
  EXPECT_EQ(BuildFlowCoefTable(engine, table, 2.0, valves, 0), 0);
  engine.FlowTable[0][1][0] = "100";
  EXPECT_EQ(BuildFlowCoefTable(engine, table, 2.0, valves, 0), 1);
  EXPECT_EQ(valves, 1);
}

TEST(FlowAreaCoefTable, QuarterLiftCoefficient) {
  FlowCoefTable table{};
  table[0] = {0.2, 0.5, 0};
  table[1] = {0.4, 0.6, 0};
  table[2] = {0.6, 0.62, 0};
  // The third argument is the lift itself. 0.5 lies halfway between 0.4 and 0.6, so the result is
  // halfway between 0.60 and 0.62. Outside the rows the nearest end is held, with no
  // extrapolation.
  EXPECT_NEAR(QuarterLiftFlowCoef(table, 3, 0.5), 0.61, 1e-12);  // interpolated
  EXPECT_NEAR(QuarterLiftFlowCoef(table, 3, 0.4), 0.6, 1e-12);   // on a row
  EXPECT_NEAR(QuarterLiftFlowCoef(table, 3, 0.1), 0.5, 1e-12);   // below every row
  EXPECT_NEAR(QuarterLiftFlowCoef(table, 3, 0.7), 0.62, 1e-12);  // above every row
}

// A side with one valve of 2 in and a 2 in runner of flow coefficient 0.8.
struct Side {
  double diameter = 2.0;
  double curtain = 3.1416 * 2.0;
  double runner = 0.8 * 0.7854 * 4.0;
  LiftTable lifts{};
  FlowAreaTable areas{};
  double maxArea = 0;

  void Build(const FlowCoefTable& table, int16_t rows, int16_t duration) {
    // Fills entries 1 to duration / 2 + 1: a duration of 0 gives one entry, 2 gives two and 238
    // gives 120. Entry 0 is not part of the event.
    BuildFlowAreaTable(duration, 2, lifts, table, diameter, diameter / 4, areas, rows, curtain,
                       runner, maxArea);
  }
  double Expected(double lift, double cf) const {
    // Lift counts up to a quarter of the diameter, where the curtain area equals the valve face:
    // 0.5 * 6.2832 = 3.1416. Valve and runner then act as two restrictions in series, so the
    // inverse squares add. With cf 0.55 the valve gives 1.728 and the runner 2.513, together about
    // 1.424, less than either alone.
    double valve = std::min(lift, diameter / 4) * curtain;
    return 1 / std::sqrt(1 / (runner * runner) + 1 / (valve * cf * valve * cf));
  }
};

double LowLift(double c0, double l0, double d, double l) {
  // f0 is the curve's height at the measured lift l0, so dividing by it makes the result exactly
  // c0 at l = l0. For c0 = 0.5, l0 = 0.5 and d = 2, f0 is 1.0116 and a lift of 0.1 gives about
  // 0.740. A lift of 0 would divide by zero.
  double f0 = 1.91 - 3.4 * (l0 / d) - 0.0121 * (d / l0);
  return 1.91 * c0 / f0 - 3.4 * c0 / (f0 * d) * l - 0.0121 * c0 * d / f0 / l;
}

TEST(FlowAreaTable, SingleLowCoefficientBlendsTowardATypicalValve) {
  for (double c0 : {0.40, 0.50}) {
    Side side;
    FlowCoefTable table{};
    table[0] = {0.5, c0, 0};
    side.lifts[1] = 0.1f;
    side.Build(table, 1, 0);
    double low = LowLift(c0, 0.5, 2.0, double(0.1f));
    double generic = 0.8595 - 1.53 * double(0.1f) - 0.005445 / double(0.1f);
    // Below 0.45 the curve moves toward the generic one, more so at small lifts. For c0 = 0.40,
    // low is 0.592 and generic 0.652; the weight 1 - 0.4 = 0.6 gives about 0.628. 0.50 stays on
    // its own curve.
    double cf = c0 < 0.45 ? low + (generic - low) * (1 - 4 * double(0.1f)) : low;
    EXPECT_NEAR(side.areas[1], side.Expected(0.1f, cf), 1e-6) << c0;
  }
}

TEST(FlowAreaTable, AreaStopsGrowingAtTheLastMeasuredLiftAndTheValveFace) {
  Side side;
  FlowCoefTable table{};
  table[0] = {0.5, 0.55, 0};
  side.lifts[1] = 0.7f;
  side.lifts[2] = 0.9f;
  side.Build(table, 1, 2);
  EXPECT_NEAR(side.areas[1], side.Expected(0.5, 0.55), 1e-6);
  EXPECT_FLOAT_EQ(side.areas[1], side.areas[2]);
  EXPECT_FLOAT_EQ(side.maxArea, side.areas[1]);
}

TEST(FlowAreaTable, AreaRisesWithLiftAndClosedEntriesAreRaised) {
  Side side;
  FlowCoefTable table{};
  const double rows[][2] = {{0.1, 0.45}, {0.2, 0.55}, {0.3, 0.58}, {0.4, 0.6}, {0.5, 0.6}};
  for (int j = 0; j < 5; ++j) table[j] = {rows[j][0], rows[j][1], 0};
  for (int i = 1; i <= 120; ++i) side.lifts[i] = static_cast<float>(0.005 * (i - 1));
  side.Build(table, 5, 238);  // entries 1..120
  // The builder changes the caller's lift table: entry 1 was 0 and comes back as 0.0001.
  EXPECT_FLOAT_EQ(side.lifts[1], 0.0001f);
  for (int i = 2; i <= 120; ++i) EXPECT_GE(side.areas[i], side.areas[i - 1]) << i;
  EXPECT_EQ(side.areas[121], 0.0f);
  EXPECT_FLOAT_EQ(side.maxArea, side.areas[120]);
  // Between rows the coefficient is interpolated in lift.
  EXPECT_NEAR(side.areas[51], side.Expected(0.25, 0.565), 1e-5);
}

TEST(FlowAreaTable, DuplicatedLiftsUseTheRowBelow) {
  Side side;
  FlowCoefTable table{};
  const double rows[][2] = {{0.1, 0.4}, {0.2, 0.5}, {0.2, 0.7}, {0.3, 0.6}};
  for (int j = 0; j < 4; ++j) table[j] = {rows[j][0], rows[j][1], 0};
  // Interpolating from the second 0.2 row would give 0.65; the expected 0.5 is the first one's
  // coefficient, unblended.
  side.lifts[1] = 0.25f;
  side.Build(table, 4, 0);
  EXPECT_NEAR(side.areas[1], side.Expected(0.25f, 0.5), 1e-6);
}

TEST(FlowAreaTable, LongEventStaysInsideTheTables) {
  Side side;
  FlowCoefTable table{};
  table[0] = {0.5, 0.55, 0};
  // Asks for 16001 entries, so the loop has to stop at the table's end. The positive last area
  // shows that it got that far.
  side.Build(table, 1, 32000);
  EXPECT_GT(side.areas[kLiftTableLast], 0.0f);
}

}  // namespace
}  // namespace vm
