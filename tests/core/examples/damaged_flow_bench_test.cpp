// Flow-bench files damaged the ways the import has met them: one reading
// beyond any port or valve, and a line missing above the readings.
#include <gtest/gtest.h>

#include <algorithm>

#include "examples/flow_bench_file.h"
#include "examples/flow_bench_import.h"
#include "platform/number_forms.h"
#include "platform/scripted_prompter.h"
#include "support/flow_bench_writer.h"
#include "support/test_paths.h"

namespace vm::testing {
namespace {

namespace fs = std::filesystem;

const fs::path kDamaged = fs::path(VELMORA_FIXTURE_DIR) / "damaged";

TEST(DamagedFlowBenchTest, AbsurdReadingIsAskedAboutAndLeftOutOfTheTable) {
  const struct {
    const char* file;
    double truePeak;  // the intake's highest true reading
    const char* listed;
  } cases[] = {{"one-flow-1e30.SVL", 212.5, "at  .5\" Lift has  1E+30 CFM Flow"},
               {"one-flow-2147483648.SVL", 250, "at  .4\" Lift has  2.147484E+09 CFM Flow"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    ScriptedPrompter prompter;
    ScopedPrompter scoped{prompter};
    FlowBenchTest test;
    ASSERT_EQ(ReadFlowBenchTest(kDamaged / c.file, test), FlowBenchRefusal::kNone);
    prompter.answers = {Answer::No};
    EXPECT_FALSE(CheckFlowBenchTest(test, c.file));
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_NE(prompter.shown[0].text.find(c.listed), std::string::npos) << prompter.shown[0].text;
    EXPECT_NE(prompter.shown[0].text.find("more than any port flows"), std::string::npos);

    // Used anyway, the table is the true readings'.
    EngineData engine;
    ASSERT_TRUE(ImportFlowBenchHead(test, c.file, FlowImportOptions{}, false, engine));
    double highest = 0;
    int rows = 0;
    for (const std::string& flow : engine.FlowTable[0][1]) {
      if (flow.empty()) continue;
      highest = std::max(highest, LeadingNumber(flow));
      ++rows;
    }
    EXPECT_EQ(highest, c.truePeak);
    EXPECT_EQ(rows, 4);
  }
}

TEST(DamagedFlowBenchTest, ALiftNoValveReachesIsAskedAboutAndGetsNoRow) {
  const struct {
    const char* file;
    int side;
    double truePeak;  // the side's highest true reading
    const char* listed;
  } cases[] = {
      {"lift-32768.SVL", 0, 250, "Intake at  32768\" Lift, more than any valve lifts."},
      {"exhaust-lift-1e30.SVL", 1, 170, "Exhaust at  1E+30\" Lift, more than any valve lifts."}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    ScriptedPrompter prompter;
    ScopedPrompter scoped{prompter};
    FlowBenchTest test;
    ASSERT_EQ(ReadFlowBenchTest(kDamaged / c.file, test), FlowBenchRefusal::kNone);
    prompter.answers = {Answer::No};
    EXPECT_FALSE(CheckFlowBenchTest(test, c.file));
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_NE(prompter.shown[0].text.find(c.listed), std::string::npos) << prompter.shown[0].text;

    // Used anyway, the table holds the true lifts alone.
    EngineData engine;
    ASSERT_TRUE(ImportFlowBenchHead(test, c.file, FlowImportOptions{}, false, engine));
    double highestLift = 0, highestFlow = 0;
    int rows = 0;
    for (int row = 0; row < 9; ++row) {
      const std::string& flow = engine.FlowTable[c.side][1][row];
      if (flow.empty()) continue;
      highestLift = std::max(highestLift, LeadingNumber(engine.FlowTable[c.side][0][row]));
      highestFlow = std::max(highestFlow, LeadingNumber(flow));
      ++rows;
    }
    EXPECT_EQ(highestLift, .5);
    EXPECT_EQ(highestFlow, c.truePeak);
    EXPECT_EQ(rows, 4);
  }
}

TEST(DamagedFlowBenchTest, ANumberWordWhereTheImportCopiesAValueIsRefused) {
  // Valve codes, valve diameters, port lengths and test pressures of both
  // sides are copied into the head specs as they stand.
  for (int line : {svl::kIntakeValveCode, svl::kIntakeValveCode + svl::kSideStep,
                   svl::kIntakeValveDiameter, svl::kIntakePortLength + svl::kSideStep,
                   svl::kIntakeTestPressure, svl::kIntakeTestPressure + 1}) {
    for (const char* word : {"nan", "-inf", "Infinity"}) {
      SCOPED_TRACE(std::to_string(line) + " " + word);
      FlowBenchSpec spec = DerivedOneCylinderTest();
      spec.header[line] = word;
      FlowBenchTest test;
      EXPECT_EQ(ParseFlowBenchTest(FlowBenchFileText(spec), test), FlowBenchRefusal::kNumberWord);
    }
  }
  EXPECT_EQ(FlowBenchRefusalMessage("HEAD.SVL", FlowBenchRefusal::kNumberWord),
            "The Sorvel file HEAD.SVL can not be used by this program:\r\ra valve or port value "
            "of its head is no number.");
  FlowBenchTest test;
  EXPECT_EQ(ParseFlowBenchTest(FlowBenchFileText(DerivedOneCylinderTest()), test),
            FlowBenchRefusal::kNone);
}

TEST(DamagedFlowBenchTest, LineMissingAboveTheReadingsIsRefused) {
  FlowBenchTest test;
  test.header[54] = "kept";
  EXPECT_EQ(ReadFlowBenchTest(kDamaged / "blank-line-254-missing.SVL", test),
            FlowBenchRefusal::kShifted);
  EXPECT_EQ(test.header[54], "kept");
  EXPECT_EQ(FlowBenchRefusalMessage("STOCK.SVL", FlowBenchRefusal::kShifted),
            "The Sorvel file STOCK.SVL can not be used by this program:\r\ra line is missing or "
            "doubled before its readings.");
}

}  // namespace
}  // namespace vm::testing
