// A flow-bench test imported into the head: the derived one-cylinder test's
// coefficient, table and port, millimetre sizes, the table's rows on a
// crowded side, the comments and name, Blank Out, the question about
// unusual readings, and the tests that are refused.
#include "examples/flow_bench_import.h"

#include <gtest/gtest.h>

#include "engine/spec_slots.h"
#include "platform/scripted_prompter.h"
#include "support/flow_bench_writer.h"

namespace vm::testing {
namespace {

class FlowBenchImportTest : public ::testing::Test {
 protected:
  FlowBenchTest Read(const FlowBenchSpec& spec) {
    FlowBenchTest test;
    EXPECT_EQ(ParseFlowBenchTest(FlowBenchFileText(spec), test), FlowBenchRefusal::kNone);
    return test;
  }
  bool Import(const FlowBenchSpec& spec, bool metric = false) {
    return ImportFlowBenchHead(Read(spec), "10.SVL", options, metric, engine);
  }
  std::string Cell(int side, int column, int row) const {
    return engine.FlowTable[side][column][row];
  }

  ScriptedPrompter prompter;
  ScopedPrompter scoped{prompter};
  FlowImportOptions options{};
  EngineData engine;
};

TEST_F(FlowBenchImportTest, DerivedTestGivesItsCoefficientTableAndPort) {
  engine.FlowTable[0][0][6] = "old";
  ASSERT_TRUE(Import(DerivedOneCylinderTest()));
  EXPECT_EQ(engine.SpecStore[slot::IntakeFlowCoef], ".520");
  EXPECT_EQ(engine.SpecStore[slot::IntakeValvesPorts], "0");
  EXPECT_EQ(engine.SpecStore[slot::IntakeValveDiameter], "2.0");
  EXPECT_EQ(engine.SpecStore[slot::IntakePortDiameter], "1.53");
  EXPECT_EQ(engine.SpecStore[slot::IntakePortLength], "5");
  EXPECT_EQ(engine.SpecStore[slot::IntakeFlowTestPressure], "28");
  const char* lifts[] = {".100", ".200", ".300", ".400", ".500"};
  const char* flows[] = {"100.0", "137.5", "175.0", "212.5", "250.0"};
  for (int r = 0; r < 5; ++r) {
    EXPECT_EQ(Cell(0, 0, r), lifts[r]);
    EXPECT_EQ(Cell(0, 1, r), flows[r]);
  }
  for (int r = 5; r < 8; ++r) EXPECT_EQ(Cell(0, 0, r) + Cell(0, 1, r), "") << r;
  EXPECT_EQ(Cell(1, 1, 4), "170.0");
  EXPECT_EQ(engine.SpecStore[slot::ExhaustValveDiameter], "1.60");
  EXPECT_EQ(engine.ChangedFlags[kHead], 1);
  EXPECT_EQ(engine.ChangedFlags[0], 1);
  EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(FlowBenchImportTest, MillimetreModeConvertsTheSizesButNotTheTable) {
  FlowBenchSpec spec = DerivedOneCylinderTest();
  spec.header[31] = "2.02";
  ASSERT_TRUE(Import(spec, true));
  EXPECT_EQ(engine.SpecStore[slot::IntakeValveDiameter], "51.31");
  EXPECT_EQ(engine.SpecStore[slot::IntakePortLength], "127.");
  EXPECT_EQ(engine.SpecStore[slot::IntakePortDiameter], "38.78");
  EXPECT_EQ(Cell(0, 0, 4), ".500");
  // The coefficient is worked out in inches.
  EngineData inches;
  ASSERT_TRUE(ImportFlowBenchHead(Read(spec), "10.SVL", options, false, inches));
  EXPECT_EQ(engine.SpecStore[slot::IntakeFlowCoef], inches.SpecStore[slot::IntakeFlowCoef]);
}

TEST_F(FlowBenchImportTest, PortDiameterAndValveCountFollowTheHeader) {
  const struct {
    const char* code;
    const char* length;
    const char* stored;
    const char* portDiameter;
  } cases[] = {{"", "5", "0", "1.53"}, {"1", "0", "1", ".00"}, {"3", "-2", "3", ".00"}};
  for (const auto& c : cases) {
    FlowBenchSpec spec = DerivedOneCylinderTest();
    spec.header[30] = c.code;
    spec.header[39] = c.length;
    engine = EngineData{};
    ASSERT_TRUE(Import(spec));
    EXPECT_EQ(engine.SpecStore[slot::IntakeValvesPorts], c.stored) << c.code;
    EXPECT_EQ(engine.SpecStore[slot::IntakePortDiameter], c.portDiameter) << c.code;
  }
  // Two valves to a port share its flow: the coefficient is the one valve's.
  FlowBenchSpec four = DerivedOneCylinderTest();
  four.header[30] = "1";
  engine = EngineData{};
  ASSERT_TRUE(Import(four));
  EXPECT_EQ(engine.SpecStore[slot::IntakeFlowCoef], ".260");
  EXPECT_EQ(Cell(0, 1, 4), "250.0");
}

TEST_F(FlowBenchImportTest, CrowdedSideKeepsTheRowsNearestItsLiftRatios) {
  FlowBenchSpec spec = DerivedOneCylinderTest();
  spec.ports[0] = EvenPort(12, .05, .6, 50, 270);
  spec.ports[1] = EvenPort(12, .05, .6, 40, 180);
  ASSERT_TRUE(Import(spec));
  // Valve 2.0": the lifts nearest 0, .1, .2, .3, .4 and .6, and of those
  // left the one nearest 2.0: seven rows in ascending order.
  const char* lifts[] = {".050", ".100", ".200", ".300", ".400", ".550", ".600", ""};
  for (int r = 0; r < 8; ++r) EXPECT_EQ(Cell(0, 0, r), lifts[r]) << r;
}

TEST_F(FlowBenchImportTest, CommentsAndNameFollowTheOptions) {
  engine.ComponentComments[kHead] = "Earlier notes\r\n";
  engine.ComponentFileNames[kHead] = "MYHEAD";
  options[kImportEraseComments] = 1;
  options[kImportTestComments] = 1;
  options[kImportHeadNumber] = 1;
  options[kImportCustomer] = 1;
  options[kImportHeadComments] = 1;
  options[kImportEraseHeadName] = 1;
  ASSERT_TRUE(Import(DerivedOneCylinderTest()));
  EXPECT_EQ(engine.ComponentComments[kHead],
            "Head #: 10\r\nCustomer: Smith\r\nPorted by the shop\r\n\r\nBench 2, 28 inches\r\nClay "
            "radius on the inlet\r\n");
  EXPECT_EQ(engine.ComponentFileNames[kHead], "Untitled");

  // Without the head section only the test comments come.
  FlowBenchSpec plain = DerivedOneCylinderTest();
  plain.header[129] = "";
  ASSERT_TRUE(Import(plain));
  EXPECT_EQ(engine.ComponentComments[kHead], "Bench 2, 28 inches\r\nClay radius on the inlet\r\n");
}

TEST_F(FlowBenchImportTest, BlankOutClearsWhatTheTestDoesNotGive) {
  for (int slot : {slot::IntakePortDiameter, slot::ExhaustPortLength, slot::IntakeAntiReversion,
                   slot::CompressionRatio})
    engine.SpecStore[slot] = "1";
  FlowBenchSpec plain = DerivedOneCylinderTest();
  plain.header[129] = "1";
  options[kImportBlankOut] = 1;
  ASSERT_TRUE(Import(plain));
  for (int slot : {slot::IntakePortDiameter, slot::ExhaustPortLength, slot::IntakeAntiReversion,
                   slot::CompressionRatio})
    EXPECT_EQ(engine.SpecStore[slot], "") << slot;
  for (int slot : {slot::ChamberDesign, slot::SwirlRating, slot::HeadMaterial})
    EXPECT_EQ(engine.SpecStore[slot], "-1") << slot;
  EXPECT_EQ(engine.SpecStore[slot::IntakeUseSingleFlowCoef], "0");
  EXPECT_EQ(engine.SpecStore[slot::ExhaustUseSingleFlowCoef], "0");
}

TEST_F(FlowBenchImportTest, SideWithoutAFlowingReadingKeepsItsCoefficient) {
  FlowBenchSpec spec = DerivedOneCylinderTest();
  for (auto& reading : spec.ports[1].readings) reading.second = "0";
  engine.SpecStore[slot::ExhaustFlowCoef] = ".410";
  ASSERT_TRUE(Import(spec));
  EXPECT_EQ(engine.SpecStore[slot::ExhaustFlowCoef], ".410");
  EXPECT_EQ(engine.SpecStore[slot::IntakeFlowCoef], ".520");
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_NE(prompter.shown[0].text.find("Exhaust"), std::string::npos);
}

// A bench's pressure codes reach 160 in, beyond the 5 to 100 benches
// usually test at: the import copies the pressure as the bench gave it,
// and a run takes it as it stands, so nothing is said of it. None at all,
// which the check before a run stops at, is told at once in the flow
// table's words.
TEST_F(FlowBenchImportTest, OnlyATestPressureTheCheckStopsAtIsToldAtTheImport) {
  const struct {
    const char* intake;
    const char* exhaust;
    const char* told;  // empty: nothing said
  } cases[] = {
      {"28", "28", ""},
      {"5", "100", ""},
      {"160", "28", ""},
      {"28", "4.5", ""},
      {"1", "160", ""},
      {"100.5", "",
       "The Exhaust side of this test: Test Pressure = 0.  Value must be above 0.  Correct it in "
       "the head's flow table before calculating.\r"},
      {"0", "160",
       "The Intake side of this test: Test Pressure = 0.  Value must be above 0.  Correct it in "
       "the head's flow table before calculating.\r"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.intake) + " / " + c.exhaust);
    FlowBenchSpec spec = DerivedOneCylinderTest();
    spec.header[60] = c.intake;
    spec.header[61] = c.exhaust;
    engine = EngineData{};
    prompter.shown.clear();
    ASSERT_TRUE(Import(spec));
    EXPECT_EQ(engine.SpecStore[slot::IntakeFlowTestPressure], c.intake);
    EXPECT_EQ(engine.SpecStore[slot::ExhaustFlowTestPressure], c.exhaust);
    if (*c.told == 0) {
      EXPECT_TRUE(prompter.shown.empty());
    } else {
      ASSERT_EQ(prompter.shown.size(), 1u);
      EXPECT_EQ(prompter.shown[0].text, c.told);
    }
  }
}

TEST_F(FlowBenchImportTest, UnusualReadingsAreAskedAboutSideBySide) {
  FlowBenchSpec spec = DerivedOneCylinderTest();
  spec.ports[1].readings[0].second = ".2";
  const FlowBenchTest test = Read(spec);
  prompter.answers = {Answer::Yes};
  EXPECT_TRUE(CheckFlowBenchTest(test, "10.SVL"));
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_EQ(prompter.shown[0].title, "Unusual Data Omitted from Averages");

  // No to the exhaust refuses the test although the intake is clean; the
  // intake is still asked about when it has unusual readings too.
  spec.ports[0].readings[0].second = ".3";
  prompter.answers = {Answer::No, Answer::Yes};
  EXPECT_FALSE(CheckFlowBenchTest(Read(spec), "10.SVL"));
  EXPECT_EQ(prompter.shown.size(), 3u);
  prompter.answers = {Answer::Yes, Answer::Cancel};
  EXPECT_FALSE(CheckFlowBenchTest(Read(spec), "10.SVL"));
}

TEST_F(FlowBenchImportTest, TooManyLiftsLeaveTheEngineAsItWas) {
  FlowBenchSpec spec = DerivedOneCylinderTest();
  spec.ports.clear();
  for (int c = 0; c < 4; ++c) {
    spec.ports.push_back(EvenPort(30, .001 + c * .03, .029 + c * .03, 100, 200));
    spec.ports.push_back(EvenPort(30, .1, .5, 70, 170));
  }
  engine.SpecStore[slot::IntakeFlowCoef] = ".4";
  const EngineData before = engine;
  EXPECT_FALSE(CheckFlowBenchTest(Read(spec), "10.SVL"));
  EXPECT_FALSE(Import(spec));
  EXPECT_EQ(engine.SpecStore, before.SpecStore);
  EXPECT_EQ(engine.ChangedFlags, before.ChangedFlags);
  ASSERT_EQ(prompter.shown.size(), 2u);
  EXPECT_NE(prompter.shown[1].text.find("10.SVL"), std::string::npos);
}

}  // namespace
}  // namespace vm::testing
