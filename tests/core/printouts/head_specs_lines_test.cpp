// The lines after the head's table: valve geometry once it is set, and the
// printed flow table with each point's L/D and flow coefficient.
#include <gtest/gtest.h>

#include "engine/spec_slots.h"
#include "specs_fixture.h"

namespace vm {
namespace {

using testing::SpecsFixture;

// The intake half of a flow-table line.
std::string IntakeHalf(const std::string& line) {
  // The figures of an intake line end at column 40 at the latest here and the exhaust half starts
  // at 51, so a cut at 44 keeps the one and drops the other.
  std::string half = line.substr(0, 44);
  // On a line of blanks find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole half is
  // erased and an empty string returned.
  half.erase(half.find_last_not_of(' ') + 1);
  return half;
}

void OneValveIntakePoint(EngineData& e) {
  e.SpecStore[slot::IntakeValvesPorts] = "0";
  e.SpecStore[slot::IntakeValveDiameter] = "2.02";
  // The blanks around 28 must not reach the heading, which is expected to read @ 28" with a single
  // blank before the figure.
  e.SpecStore[slot::IntakeFlowTestPressure] = " 28 ";
  e.SpecStore[slot::IntakeUseSingleFlowCoef] = "0";
  // The indices are side, then lift (0) or flow (1), then point. A lift of .3 over a diameter of
  // 2.02 is .1485, printed as .149.
  e.FlowTable[0][0][0] = ".3";
  e.FlowTable[0][1][0] = "120";
}

TEST(HeadSpecsLines, AFlowPointPrintsItsLiftOverDiameterAndCoefficient) {
  SpecsFixture f;
  OneValveIntakePoint(f.engine);
  f.Print();
  // Lift at +4, L/D at +12, flow at +20, coefficient at +29.
  EXPECT_EQ(IntakeHalf(f.LineWith(".149")), std::string(11, ' ') + ".3      .149    120      .412");
  EXPECT_EQ(f.LineWith("---- Int Head Flow @ 28\" ----").find("----"), 11u);
  EXPECT_EQ(f.LineWith("Int Head Flow").find("---- Exh Head Flow @"), 51u);
  EXPECT_EQ(f.Count("Lift    L/D     CFM      FlCf"), 1);
}

// The figures keep their columns when a neighbour is empty: flow starts at column 27 whether an
// L/D stands before it or blanks do.
TEST(HeadSpecsLines, PointsWithoutDiameterLiftOrFlowLeaveFiguresEmpty) {
  SpecsFixture f;
  OneValveIntakePoint(f.engine);
  f.engine.FlowTable[0][0][1] = "0";
  f.engine.FlowTable[0][1][1] = "77";
  f.engine.FlowTable[0][0][2] = ".4";
  f.engine.FlowTable[0][1][2] = "0";
  f.Print();
  // A lift of "0" is too common a text to search for, so the rows are counted from the table's
  // title: the second point is three lines below it, the third four.
  const std::vector<std::string> lines = f.Lines();
  const auto title = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
    return l.find("Int Head Flow") != std::string::npos;
  });
  ASSERT_NE(title, lines.end());
  // No L/D without a lift (the coefficient is rated against the smallest
  // area then), no coefficient without a flow.
  EXPECT_EQ(IntakeHalf(*(title + 3)),
            std::string(11, ' ') + "0" + std::string(15, ' ') + "77       1.007");
  EXPECT_EQ(IntakeHalf(*(title + 4)), std::string(11, ' ') + ".4      .198    0");

  SpecsFixture g;
  OneValveIntakePoint(g.engine);
  // Without a diameter both the L/D and the coefficient are blank, so the line has to be found by
  // its flow.
  g.engine.SpecStore[slot::IntakeValveDiameter] = "0";
  g.Print();
  EXPECT_EQ(IntakeHalf(g.LineWith("120")),
            std::string(11, ' ') + ".3" + std::string(14, ' ') + "120");
}

TEST(HeadSpecsLines, OnlyTheIntakeTableLeavesTheExhaustHalfEmpty) {
  SpecsFixture f;
  OneValveIntakePoint(f.engine);
  f.engine.SpecStore[slot::ExhaustUseSingleFlowCoef] = "1";
  f.Print();
  const std::string line = f.LineWith(".149");
  // The last figure on the line is the intake coefficient: .412 has four characters, so its final
  // digit lies 3 past its start.
  EXPECT_EQ(line.find_last_not_of(' '), line.find(".412") + 3);
  EXPECT_TRUE(f.Has("---- Exh Head Flow @"));
  EXPECT_NE(f.LineWith("Exh Single Flow Coef").find("Exh Single Flow Coef"), std::string::npos);
}

TEST(HeadSpecsLines, ValveGeometryPrintsOnlyOnceItIsSet) {
  // The marker has to match exactly. A trailing blank counts as not set, just like an empty
  // marker.
  for (const char* marker : {"Angles set", "Angles set ", ""}) {
    SpecsFixture f;
    f.engine.SpecStore[slot::ValveAnglesMarker] = marker;
    f.engine.SpecStore[slot::IntakeValveCantAngle] = "4.5";
    f.engine.SpecStore[slot::HeadGasketThickness] = ".039";
    f.Print();
    const bool set = std::string(marker) == "Angles set";
    EXPECT_EQ(f.Has("Int Valve Primary Angle"), set) << marker;
    if (!set) continue;
    EXPECT_NE(f.LineWith("Int Valve Canted Angle").find("4.5"), std::string::npos);
    EXPECT_TRUE(f.Has("Exh Valve-Deck Distance"));
    // The right-hand entry starts at column 51, the same column as the exhaust heading of the flow
    // table, with its value at column 80.
    EXPECT_EQ(f.LineWith("Deck Ht Clearance").find("Head Gasket Thickness"), 51u);
    EXPECT_EQ(f.LineWith("Head Gasket Thickness").find(".039"), 80u);
  }
}

}  // namespace
}  // namespace vm
