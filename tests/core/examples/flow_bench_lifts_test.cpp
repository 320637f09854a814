// A side of a flow-bench test gathered by lift: which readings are
// unusual, which of them still count, the list shown to the user and the
// order of the lift table.
#include "examples/flow_bench_lifts.h"

#include <gtest/gtest.h>

#include "support/flow_bench_writer.h"

namespace vm::testing {
namespace {

// A test of `cylinders` cylinders whose intake ports hold `readings`.
FlowBenchTest TestOf(int cylinders,
                     const std::vector<std::pair<std::string, std::string>>& readings) {
  // The derived test supplies the header; its ports are replaced by two for each cylinder, intake
  // first, so intakes have even indexes and exhausts odd ones.
  FlowBenchSpec spec = DerivedOneCylinderTest();
  spec.ports.clear();
  for (int c = 0; c < cylinders; ++c) {
    FlowBenchPortSpec intake;
    intake.readings = readings;
    spec.ports.push_back(intake);
    // The exhaust gets as many points as the intake, since one lift point count holds for the
    // whole file.
    spec.ports.push_back(EvenPort(static_cast<int>(readings.size()), .1, .5, 70, 170));
  }
  FlowBenchTest test;
  // EXPECT and not ASSERT, because ASSERT macros return without a value and this function has to
  // return a test.
  EXPECT_EQ(ParseFlowBenchTest(FlowBenchFileText(spec), test), FlowBenchRefusal::kNone);
  return test;
}

TEST(FlowBenchLiftsTest, ClassifiesTheEdgeReadings) {
  // Being listed and being left out are separate. At zero lift a flow of .7 is listed but still
  // averaged, while at an open lift a flow of .5 is listed and left out.
  const struct {
    const char* lift;
    const char* flow;
    bool listed;
    int count;  // of the reading's row: 1 averaged, 0 left out
  } cases[] = {{"0", ".3", false, 1},    {"0", ".7", true, 1},    {".002", ".4", true, 0},
               {".0015", ".5", true, 0}, {".3", "100", false, 1}, {".3", ".5", true, 0}};
  for (const auto& c : cases) {
    const FlowBenchSide side =
        CheckUnusualFlowData(TestOf(1, {{c.lift, c.flow}}), kFlowBenchIntake);
    EXPECT_EQ(side.unusualCount, c.listed ? 1 : 0) << c.lift << " " << c.flow;
    // A reading that is left out still makes a row for its lift, with a count of 0, so users of
    // the rows must expect a zero count before dividing.
    ASSERT_EQ(side.rows.size(), 1u);
    EXPECT_EQ(side.rows[0].count, c.count) << c.lift << " " << c.flow;
  }
}

TEST(FlowBenchLiftsTest, NoReadingIsNeitherListedNorMerged) {
  FlowBenchSpec spec = DerivedOneCylinderTest();
  spec.ports[0].offset = "1";
  // The -998 stands for no reading: it makes no row at all, unlike a low flow, which makes one
  // with count 0.
  spec.ports[0].readings = {{".2", "-998"}, {".3", "150"}};
  // Both ports must hold the same number of points, so the exhaust is cut to two as well.
  spec.ports[1].readings.resize(2);
  FlowBenchTest test;
  ASSERT_EQ(ParseFlowBenchTest(FlowBenchFileText(spec), test), FlowBenchRefusal::kNone);
  const FlowBenchSide side = CheckUnusualFlowData(test, kFlowBenchIntake);
  EXPECT_EQ(side.unusualCount, 0);
  ASSERT_EQ(side.rows.size(), 1u);
  EXPECT_DOUBLE_EQ(side.rows[0].flow, 149);  // the offset subtracted
}

TEST(FlowBenchLiftsTest, ListsTenUnusualReadingsAndSaysThereAreMore) {
  std::vector<std::pair<std::string, std::string>> readings;
  // The lifts run from .11 to .21, eleven different ones, each with a flow low enough to be
  // listed.
  for (int i = 1; i <= 11; ++i) readings.emplace_back("." + std::to_string(i + 10), ".2");
  const FlowBenchSide eleven = CheckUnusualFlowData(TestOf(1, readings), kFlowBenchIntake);
  // The count stops at ten with the list, so 10 can mean more than ten; countText tells the user
  // so.
  EXPECT_EQ(eleven.unusualCount, 10);
  EXPECT_EQ(eleven.countText, " 10 or more");
  EXPECT_EQ(std::count(eleven.list.begin(), eleven.list.end(), '\r'), 10);
  EXPECT_TRUE(eleven.list.ends_with("\r   more...."));
  EXPECT_EQ(eleven.rows.size(), 11u);  // every lift has its row

  readings.resize(3);
  const FlowBenchSide three = CheckUnusualFlowData(TestOf(1, readings), kFlowBenchIntake);
  // The leading space is part of the text, which goes straight after "found at" in the question.
  EXPECT_EQ(three.countText, " 3");
  EXPECT_EQ(UnusualDataQuestion(three),
            "Unusual or unexpected readings were found at 3 data points.  These results when "
            "omitted from the averages.\r\r" +
                three.list + "\r\rDo you want to use this Sorvel file anyway?");
}

TEST(FlowBenchLiftsTest, ListLineNamesCylinderSideLiftAndFlow) {
  // Port p belongs to cylinder p / 2 + 1, so ports[6] is the intake of the 4th and ports[3] the
  // exhaust of the 2nd.
  FlowBenchTest test = TestOf(4, {{".5", "200"}});
  test.ports[6].points[0][kFlowPointLiftLine] = ".3";
  // Flows are listed to one decimal, so .24 shows as .2.
  test.ports[6].points[0][kFlowPointFlowLine] = ".24";
  test.ports[3].points[0][kFlowPointFlowLine] = "0";
  EXPECT_EQ(CheckUnusualFlowData(test, kFlowBenchIntake).list,
            "    4th cyl  Intake at  .3\" Lift has only  .2 CFM Flow.\r");
  EXPECT_EQ(CheckUnusualFlowData(test, kFlowBenchExhaust).list,
            "   2nd cyl  Exhaust at  .1\" Lift has only  0 CFM Flow.\r");
}

TEST(FlowBenchLiftsTest, MergesLiftsInAscendingOrderAndAveragesThemLater) {
  const FlowBenchSide side = CheckUnusualFlowData(
      TestOf(4, {{".3", "150"}, {".1", "60"}, {".2", "100"}}), kFlowBenchIntake);
  ASSERT_EQ(side.rows.size(), 3u);
  EXPECT_DOUBLE_EQ(side.rows[0].lift, .1);
  EXPECT_DOUBLE_EQ(side.rows[1].lift, .2);
  EXPECT_DOUBLE_EQ(side.rows[2].lift, .3);
  EXPECT_EQ(side.rows[2].count, 4);
  // The row holds the sum, 4 * 150 = 600, and not the average; whoever uses it divides by the
  // count.
  EXPECT_DOUBLE_EQ(side.rows[2].flow, 600);
}

TEST(FlowBenchLiftsTest, MoreThanAHundredAndOneLiftsAreTooMany) {
  std::vector<std::pair<std::string, std::string>> readings;
  // 31 points to a port are refused, so it takes at least four ports to pass 101 lifts: three give
  // 90 at most.
  for (int i = 1; i <= 30; ++i) readings.emplace_back(std::to_string(i) + "e-3", "100");
  FlowBenchTest test = TestOf(4, readings);
  // Four ports of 30 different lifts each: 120 lifts, then just 101.
  for (int p = 0; p < 8; p += 2)
    for (int k = 0; k < 30; ++k)
      test.ports[static_cast<std::size_t>(p)].points[static_cast<std::size_t>(k)][0] =
          std::to_string(p * 30 + k + 1) + "e-3";
  EXPECT_TRUE(CheckUnusualFlowData(test, kFlowBenchIntake).tooManyLifts);
  // Nineteen points of the last intake move to .001, a lift the first port already has: 120 - 19 =
  // 101, the largest number allowed.
  for (int k = 11; k < 30; ++k) test.ports[6].points[static_cast<std::size_t>(k)][0] = "1e-3";
  EXPECT_FALSE(CheckUnusualFlowData(test, kFlowBenchIntake).tooManyLifts);
}

}  // namespace
}  // namespace vm::testing
