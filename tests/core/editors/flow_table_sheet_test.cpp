// The head flow table without its window: filling a side, the L/D and
// coefficient columns, the box rules, the clear and factor operations, the
// graph's points and a write-back that never lands on the wrong table.
#include "editors/flow_table_sheet.h"

#include <gtest/gtest.h>

#include "engine/flow_coef.h"
#include "engine/spec_slots.h"
#include "platform/number_forms.h"

namespace vm {
namespace {

EngineData HeadWith(const std::string& valvesPorts, const std::string& diameter) {
  EngineData engine;
  engine.SpecStore[slot::IntakeValvesPorts] = valvesPorts;
  engine.SpecStore[slot::IntakeValveDiameter] = diameter;
  engine.SpecStore[slot::IntakeFlowTestPressure] = " 28";
  engine.SpecStore[slot::ExhaustValvesPorts] = " 1";
  engine.SpecStore[slot::ExhaustValveDiameter] = "1.6";
  engine.SpecStore[slot::ExhaustFlowTestPressure] = " 28";
  return engine;
}

TEST(FlowTableSheet, FillsTheSideWithLabelsLdAndCoefficients) {
  EngineData engine = HeadWith(" 1", "2.02");
  engine.FlowTable[0][0][0] = ".5";
  engine.FlowTable[0][1][0] = "280";
  engine.FlowTable[0][0][1] = ".1";
  engine.FlowTable[1][0][0] = ".4";
  const FlowTableSheet sheet = LoadFlowTableSheet(engine, 0, false);
  EXPECT_EQ(sheet.caption, "Intake Flow Table");
  EXPECT_EQ(sheet.sideLabel, "Intake Flow for ");
  EXPECT_EQ(sheet.pressureLabel, "Inches Water Pressure  2 Valves,  2.02\" dia");
  EXPECT_NE(sheet.tip.find("radiused (or clay)"), std::string::npos);
  EXPECT_EQ(TestPressureText(sheet), "28");
  EXPECT_EQ(sheet.rows[0].ld, ".248");
  EXPECT_FALSE(sheet.rows[0].coef.empty());
  // A lift without a flow has an L/D but no coefficient; an empty row neither.
  EXPECT_EQ(sheet.rows[1].ld, ".050");
  EXPECT_EQ(sheet.rows[1].coef, "");
  EXPECT_EQ(sheet.rows[2].ld, "");
  const FlowTableSheet exhaust = LoadFlowTableSheet(engine, 1, false);
  EXPECT_EQ(exhaust.caption, "Exhaust Flow Table");
  EXPECT_EQ(exhaust.rows[0].lift, ".4");
  EXPECT_NE(exhaust.tip.find("port extension pipe"), std::string::npos);
}

TEST(FlowTableSheet, ValveCountTexts) {
  EXPECT_EQ(ValveCountText(0), "1 Valve");
  EXPECT_EQ(ValveCountText(1), "2 Valves");
  EXPECT_EQ(ValveCountText(2), "2 Valves");
  EXPECT_EQ(ValveCountText(-1), "2 Valves");
  EXPECT_EQ(ValveCountText(3), "3 Valves");
  EXPECT_EQ(ValveCountText(4), "3 Valves");
  EXPECT_EQ(LoadFlowTableSheet(HeadWith("", "2"), 0, false).valveCountText, "2 Valves");
}

TEST(FlowTableSheet, ThreeValvesDivideTheFlowAndTheRowKeepsItsTexts) {
  FlowTableSheet sheet = LoadFlowTableSheet(HeadWith(" 4", "1.4"), 0, false);
  EXPECT_EQ(sheet.valveCountText, "3 Valves");
  sheet.rows[0] = {".4", "", "300", ""};
  const std::string coef = RowCoefficient(sheet, sheet.rows[0]);
  EXPECT_EQ(sheet.rows[0].flow, "300");
  EXPECT_EQ(sheet.valveCountText, "3 Valves");
  double count = 1, flow = 100, expected = 0;
  CalcFlowCoef(28, count, 1.4, .4, flow, expected);
  EXPECT_EQ(coef, FormatMask(expected, "#.000"));
  FlowTableSheet one = sheet;
  one.valveCountText = "1 Valve";
  one.rows[0].flow = "100";
  EXPECT_EQ(coef, RowCoefficient(one, one.rows[0]));
}

TEST(FlowTableSheet, MillimetreValveShowsLdAgainstInches) {
  FlowTableSheet sheet = LoadFlowTableSheet(HeadWith(" 1", "50.8"), 0, true);
  EXPECT_EQ(sheet.pressureLabel, "Inches Water Pressure  2 Valves,  50.8 mm dia");
  EXPECT_TRUE(LeaveLift(sheet, 0, ".5", "").changed);
  EXPECT_EQ(sheet.rows[0].ld, ".250");
}

TEST(FlowTableSheet, LiftRange) {
  struct Case {
    const char* typed;
    const char* before;
    bool refused;
  };
  for (const Case& c : {Case{"3", "", false}, Case{".01", "", false}, Case{"3.001", ".2", true},
                        Case{".009", ".2", true}, Case{"", ".2", true}, Case{"4", "", true}}) {
    FlowTableSheet sheet = LoadFlowTableSheet(HeadWith(" 1", "2"), 0, false);
    sheet.rows[3].lift = c.before;
    const CellOutcome out = LeaveLift(sheet, 3, c.typed, c.before);
    EXPECT_EQ(out.refusal.has_value(), c.refused) << c.typed;
    EXPECT_EQ(sheet.rows[3].lift, c.refused ? c.before : c.typed) << c.typed;
    if (c.refused) {
      EXPECT_EQ(out.refusal->text, "Lift must be between .01 and 3.");
    }
  }
  // Leaving an empty box empty, or .3 as 0.30, is no change.
  FlowTableSheet sheet = LoadFlowTableSheet(HeadWith(" 1", "2"), 0, false);
  EXPECT_FALSE(LeaveLift(sheet, 0, "", "").changed);
  EXPECT_FALSE(LeaveLift(sheet, 0, "0.30", ".3").changed);
}

TEST(FlowTableSheet, AFlowOrTestPressureThatIsNoNumberKeepsItsOldText) {
  struct Case {
    const char* typed;
    const char* before;
    bool refused;
  };
  for (const Case& c : {Case{"abc", "280", true}, Case{"abc", "", true}, Case{"2o5", "280", true},
                        Case{"12abc", "280", true}, Case{"1e", "280", true},
                        Case{" 205 ", "280", false}, Case{"-1.5", "280", false},
                        Case{".5E2", "280", false}, Case{"", "280", false}}) {
    FlowTableSheet sheet = LoadFlowTableSheet(HeadWith(" 1", "2"), 0, false);
    sheet.rows[2].lift = ".3";
    sheet.rows[2].flow = c.before;
    const CellOutcome flow = LeaveFlow(sheet, 2, c.typed, c.before);
    EXPECT_EQ(flow.refusal.has_value(), c.refused) << c.typed;
    EXPECT_EQ(sheet.rows[2].flow, c.refused ? c.before : c.typed) << c.typed;
    if (c.refused) {
      EXPECT_EQ(flow.refusal->text, "CFM must be a number.");
    }

    const double pressure = sheet.testPressure;
    const CellOutcome test = LeaveTestPressure(sheet, c.typed, c.before);
    EXPECT_EQ(test.refusal.has_value(), c.refused) << c.typed;
    if (c.refused) {
      EXPECT_EQ(sheet.testPressure, pressure) << c.typed;
    }
  }
}

TEST(FlowTableSheet, LdSetsTheLiftBeyondTheLiftRange) {
  FlowTableSheet sheet = LoadFlowTableSheet(HeadWith(" 1", "4"), 0, false);
  sheet.rows[0].flow = "200";
  EXPECT_FALSE(LeaveLiftOverDiameter(sheet, 0, "1.0", "").refusal);
  EXPECT_EQ(sheet.rows[0].lift, "4.000");
  EXPECT_FALSE(sheet.rows[0].coef.empty());
  for (const char* bad : {"1.001", ".0009"}) {
    const CellOutcome out = LeaveLiftOverDiameter(sheet, 1, bad, ".1");
    ASSERT_TRUE(out.refusal) << bad;
    EXPECT_EQ(out.refusal->text, "L/D must be between .001 and 1.0.");
    EXPECT_EQ(sheet.rows[1].ld, ".1");
  }
}

TEST(FlowTableSheet, AZeroValveDiameterLeavesLdAndCoefficientEmpty) {
  EngineData engine = HeadWith(" 1", "");
  engine.FlowTable[0][0][0] = ".5";
  engine.FlowTable[0][1][0] = "280";
  FlowTableSheet sheet = LoadFlowTableSheet(engine, 0, false);
  EXPECT_EQ(sheet.rows[0].ld, "");
  EXPECT_EQ(sheet.rows[0].coef, "");
  EXPECT_TRUE(LeaveLiftOverDiameter(sheet, 1, ".25", "").refusal);
  EXPECT_EQ(sheet.rows[1].lift, "");
}

TEST(FlowTableSheet, NoTestPressureMeansFifteenPsiUpstream) {
  FlowTableSheet sheet = LoadFlowTableSheet(HeadWith(" 1", "2"), 0, false);
  sheet.rows[0] = {".5", "", "250", ""};
  EXPECT_TRUE(LeaveTestPressure(sheet, "0", "28").changed);
  const std::string atZero = sheet.rows[0].coef;
  ASSERT_FALSE(atZero.empty());
  // The test pressure whose upstream pressure is exactly 15 psi.
  LeaveTestPressure(sheet, "8.355648", "0");
  EXPECT_EQ(sheet.rows[0].coef, atZero);
  LeaveTestPressure(sheet, "28", "8.355648");
  EXPECT_NE(sheet.rows[0].coef, atZero);
}

TEST(FlowTableSheet, FactorAnswersAndRescale) {
  EXPECT_DOUBLE_EQ(FlowFactor(1, "10").value_or(0), 1.1);
  EXPECT_FALSE(FlowFactor(1, "-5"));
  EXPECT_DOUBLE_EQ(FlowFactor(-1, "-5").value_or(0), 0.95);
  EXPECT_FALSE(FlowFactor(1, ".05"));
  EXPECT_FALSE(FlowFactor(-1, "51"));
  EXPECT_FALSE(FlowFactor(1, " "));
  EXPECT_EQ(ScaledFlow("280", 1.1), "308");
  EXPECT_EQ(ScaledFlow("29", 1.1), "31.9");
  EXPECT_EQ(ScaledFlow("2.5", 1.1), "2.75");
  EXPECT_EQ(ScaledFlow("", 1.1), "");
  EXPECT_EQ(FactorTitle(-1), "Reduce Flow by a Percentage (%) Factor");
  FlowTableSheet sheet = LoadFlowTableSheet(HeadWith(" 1", "2"), 0, false);
  sheet.rows[0] = {".5", "", "280", ""};
  ScaleFlows(sheet, 1.1);
  EXPECT_EQ(sheet.rows[0].flow, "308");
  EXPECT_FALSE(sheet.rows[0].coef.empty());
  EXPECT_EQ(sheet.rows[1].flow, "");
}

TEST(FlowTableSheet, ClearFlowsKeepsLiftsClearAllEmptiesRows) {
  FlowTableSheet sheet = LoadFlowTableSheet(HeadWith(" 1", "2"), 0, false);
  sheet.rows[0] = {".5", ".250", "280", ".6"};
  ClearFlows(sheet);
  EXPECT_EQ(sheet.rows[0].lift, ".5");
  EXPECT_EQ(sheet.rows[0].flow, "");
  EXPECT_EQ(sheet.rows[0].coef, "");
  ClearAll(sheet);
  EXPECT_EQ(sheet.rows[0].lift, "");
  EXPECT_EQ(sheet.rows[0].ld, "");
  EXPECT_EQ(ClearAllQuestion().defaultButton, 2);
}

TEST(FlowTableSheet, GraphRunsDownFromTheLargestLiftAndRepeatsTheSmallest) {
  FlowTableSheet sheet = LoadFlowTableSheet(HeadWith(" 1", "2"), 0, false);
  const char* lifts[] = {".2", ".5", "", ".1", ".5", ".3", "", ""};
  for (int r = 0; r < kFlowTableRows; ++r) {
    sheet.rows[r].lift = lifts[r];
    sheet.rows[r].flow = std::to_string(100 + r);
  }
  const auto points = FlowGraphPoints(sheet);
  const double expectedLift[] = {.5, .5, .3, .2, .1, .1, .1, .1};
  for (int p = 0; p < kFlowTableRows; ++p) EXPECT_EQ(points[p].lift, expectedLift[p]) << p;
  // Equal lifts: the first row wins first.
  EXPECT_EQ(points[0].flow, 101);
  EXPECT_EQ(points[1].flow, 104);
  EXPECT_EQ(points[7].flow, 103);
  // With no lift at all every point is row 0.
  FlowTableSheet empty = LoadFlowTableSheet(HeadWith(" 1", "2"), 0, false);
  empty.rows[0].flow = "50";
  for (const FlowGraphPoint& p : FlowGraphPoints(empty)) EXPECT_EQ(p.flow, 50);
}

TEST(FlowTableSheet, GraphAxesEndAtOneTwoOrFiveTimesAPowerOfTen) {
  std::array<FlowGraphPoint, kFlowTableRows> points{};
  points[0] = {.55, 312.5, .38};
  points[1] = {.3, 180, .41};
  FlowGraphScale scale = ScaleFlowGraph(points);
  EXPECT_DOUBLE_EQ(scale.liftTop, 1);
  EXPECT_DOUBLE_EQ(scale.flowTop, 500);
  EXPECT_DOUBLE_EQ(scale.coefTop, .5);  // never below .5
  points[0] = {.2, 200, .6};
  points[1] = {};
  scale = ScaleFlowGraph(points);
  EXPECT_DOUBLE_EQ(scale.liftTop, .2);
  EXPECT_DOUBLE_EQ(scale.flowTop, 200);
  EXPECT_DOUBLE_EQ(scale.coefTop, 1);
  // An empty table still gives axes.
  scale = ScaleFlowGraph({});
  EXPECT_DOUBLE_EQ(scale.liftTop, 1);
  EXPECT_DOUBLE_EQ(scale.flowTop, 1);
}

TEST(FlowTableSheet, PrintLineAndCaption) {
  std::tm when{};
  when.tm_year = 126;
  when.tm_mon = 2;
  when.tm_mday = 4;
  when.tm_hour = 14;
  when.tm_min = 7;
  EXPECT_EQ(FlowTablePrintLine(when, "Ported 23", "bench 2"),
            "03-04-26  02:07 pm    Head File:Ported 23    bench 2");
  EXPECT_EQ(FlowTablePrintCaption("Intake Flow Table", 3), "Velmora Pro v3.3   Intake Flow Table");
}

TEST(FlowTableOrigin, StoresOnlyUnderItsSideAndNeverOverARetrievedTable) {
  EngineData engine = HeadWith(" 1", "2");
  engine.FlowTable[0][0][0] = ".3";
  engine.FlowTable[1][0][0] = ".35";
  FlowTableOrigin origin(engine, 0);
  FlowTableSheet sheet = LoadFlowTableSheet(engine, 0, false);
  sheet.rows[0].flow = "190";
  sheet.testPressure = 25;
  EXPECT_TRUE(origin.Store(sheet, engine));
  EXPECT_EQ(engine.FlowTable[0][1][0], "190");
  EXPECT_EQ(engine.SpecStore[slot::IntakeFlowTestPressure], " 25");
  EXPECT_EQ(engine.FlowTable[1][1][0], "");
  // Stored once, it may store again; a pressure as it was keeps its text.
  sheet.rows[0].flow = "195";
  engine.SpecStore[slot::IntakeFlowTestPressure] = "";
  origin = FlowTableOrigin(engine, 0);
  sheet.testPressure = 0;
  EXPECT_TRUE(origin.Store(sheet, engine));
  EXPECT_EQ(engine.SpecStore[slot::IntakeFlowTestPressure], "");
  EXPECT_EQ(engine.FlowTable[0][1][0], "195");
  // A head retrieved since brings its own table: the old rows are dropped.
  engine.FlowTable[0][0][0] = ".45";
  engine.FlowTable[0][1][0] = "230";
  sheet.rows[0].flow = "999";
  EXPECT_FALSE(origin.Current(engine));
  EXPECT_FALSE(origin.Store(sheet, engine));
  EXPECT_EQ(engine.FlowTable[0][1][0], "230");
  // A sheet of the other side never goes under this one.
  FlowTableOrigin fresh(engine, 0);
  FlowTableSheet exhaust = LoadFlowTableSheet(engine, 1, false);
  EXPECT_FALSE(fresh.Store(exhaust, engine));
  EXPECT_EQ(engine.FlowTable[0][0][0], ".45");
}

}  // namespace
}  // namespace vm
