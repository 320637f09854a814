// Flow-bench files damaged the ways the import has met them: one reading
// beyond any port or valve or below a closed valve, and a line missing above
// the readings.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/engine_data.h"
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

// What a user meets with a damaged file: the unusual-data question, answered
// No, and the head the import makes when the file is used anyway.
struct UsedAnyway {
  std::string question;
  EngineData engine;
};

UsedAnyway ImportAfterTheQuestion(const char* file) {
  ScriptedPrompter prompter;
  ScopedPrompter scoped{prompter};
  UsedAnyway used;
  FlowBenchTest test;
  EXPECT_EQ(ReadFlowBenchTest(kDamaged / file, test), FlowBenchRefusal::kNone);
  prompter.answers = {Answer::No};
  EXPECT_FALSE(CheckFlowBenchTest(test, file));
  EXPECT_EQ(prompter.shown.size(), 1u);
  if (!prompter.shown.empty()) used.question = prompter.shown[0].text;
  EXPECT_TRUE(ImportFlowBenchHead(test, file, FlowImportOptions{}, false, used.engine));
  return used;
}

TEST(DamagedFlowBenchTest, AbsurdReadingIsAskedAboutAndLeftOutOfTheTable) {
  const struct {
    const char* file;
    double truePeak;  // the intake's highest true reading
    const char* listed;
  } cases[] = {{"one-flow-1e30.SVL", 212.5, "at  .5\" Lift has  1E+30 CFM Flow"},
               {"one-flow-2147483648.SVL", 250, "at  .4\" Lift has  2.147484E+09 CFM Flow"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const UsedAnyway used = ImportAfterTheQuestion(c.file);
    EXPECT_NE(used.question.find(c.listed), std::string::npos) << used.question;
    EXPECT_NE(used.question.find("more than any port flows"), std::string::npos);

    // Used anyway, the table is the true readings'.
    const EngineData& engine = used.engine;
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
      {"exhaust-lift-1e30.SVL", 1, 170, "Exhaust at  1E+30\" Lift, more than any valve lifts."},
      {"exhaust-lift-minus1.SVL", 1, 170,
       "Exhaust at -1\" Lift, below the seat of a closed valve."}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const UsedAnyway used = ImportAfterTheQuestion(c.file);
    EXPECT_NE(used.question.find(c.listed), std::string::npos) << used.question;

    // Used anyway, the table holds the true lifts alone.
    const EngineData& engine = used.engine;
    double lowestLift = 1, highestLift = 0, highestFlow = 0;
    int rows = 0;
    for (int row = 0; row < 9; ++row) {
      const std::string& flow = engine.FlowTable[c.side][1][row];
      if (flow.empty()) continue;
      lowestLift = std::min(lowestLift, LeadingNumber(engine.FlowTable[c.side][0][row]));
      highestLift = std::max(highestLift, LeadingNumber(engine.FlowTable[c.side][0][row]));
      highestFlow = std::max(highestFlow, LeadingNumber(flow));
      ++rows;
    }
    EXPECT_GE(lowestLift, 0);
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
