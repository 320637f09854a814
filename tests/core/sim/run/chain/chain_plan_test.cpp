/*
 * Checks how InitChainRun turns the engine's chain slots and the two list files under CALC into a
 * ChainPlan. The fixture's tests fill the slots with Chain, call InitChainRun on a temporary
 * folder, then judge the plan or the refusal; a last test walks the shipped lists themselves. A
 * spec choice is an index from 0 into the list, and a steps choice of n stands for n + 2 runs.
 */
#include "sim/run/chain/chain_plan.h"

#include <gtest/gtest.h>

#include "platform/text_file.h"
#include "support/temp_folder.h"

namespace vm {
namespace {

class ChainPlanTest : public ::testing::Test {
 protected:
  testing::TempFolder home;
  EngineData engine;
  ChainPlan plan;

  void SetUp() override {
    // The first line is the index of the last entry, not the number of entries: 3 heads a list of
    // four. After the bracket stand the entry's section and item.
    home.Write("CALC/chain.spc", "3\r\nIntake Runner Length(3 2\r\nCam Advance(6 26\r\n"
                                 "Fuel Jet(4 3\r\nHeader Length(5 2\r\n");
    // The first line is read past, so entry 0 pairs with IRL and entry 3 with HL.
    home.Write("CALC/chain.abr", "x\r\nIRL\r\nCAdv\r\nJet\r\nHL\r\n");
    engine.SpecStore[slot::IntakeRunnerLength] = "6.5";
    engine.SpecStore[slot::HeaderPrimaryLength] = "30";
  }
  void Chain(const char* spec1, const char* steps1, const char* spec2, const char* steps2,
             const char* count) {
    engine.SpecStore[slot::ChainSpec1] = spec1;
    engine.SpecStore[slot::ChainSteps1] = steps1;
    engine.SpecStore[slot::ChainSpec2] = spec2;
    engine.SpecStore[slot::ChainSteps2] = steps2;
    engine.SpecStore[slot::ChainSpecCount] = count;
    engine.SpecStore[slot::ChainStart1] = "5";
    engine.SpecStore[slot::ChainStep1] = ".5";
  }
};

TEST_F(ChainPlanTest, TwoSpecsGiveTheProductOfTheirRuns) {
  Chain(" 0", " 0", " 3", " 4", "2");
  ASSERT_TRUE(InitChainRun(engine, plan, home.path()).ok);
  EXPECT_EQ(plan.ChainFlag, 1);
  EXPECT_EQ(plan.ChainRunCounts[0], 2);
  EXPECT_EQ(plan.ChainRunCounts[1], 6);
  EXPECT_EQ(plan.ChainTotalRuns, 12);
  EXPECT_EQ(plan.ChainSpecNames[0], "Intake Runner Length");
  EXPECT_EQ(plan.ChainSpecSections[0], 3);
  EXPECT_EQ(plan.ChainSpecItems[0], 2);
  EXPECT_EQ(plan.ChainSpecAbbrevs[1], "HL");
  EXPECT_EQ(plan.ChainSavedTexts[0], "6.5");
  EXPECT_EQ(plan.ChainSavedTexts[1], "30");
  // An intake runner length moves no centerline, so none is saved for it; a chained cam advance
  // saves both.
  EXPECT_EQ(plan.SavedExhaustCenterlines[0], "");
  EXPECT_EQ(plan.ChainStartValues[0], 5);
  EXPECT_EQ(plan.ChainStepSizes[0], 0.5);
}

// The second position still holds choices, so the count of 1 has to keep them out: the total is 3
// + 2 = 5, not 5 * 6 = 30.
TEST_F(ChainPlanTest, OneSpecUsesOnlyTheFirstPosition) {
  Chain(" 0", " 3", " 3", " 4", "1");
  ASSERT_TRUE(InitChainRun(engine, plan, home.path()).ok);
  EXPECT_EQ(plan.ChainTotalRuns, 5);
  EXPECT_EQ(plan.ChainSpecNames[1], "");
}

// The advance is half of exhaust less intake: (114 - 106) / 2 = 4, and (104 - 110) / 2 = -3, whose
// text says Retard in place of the sign.
TEST_F(ChainPlanTest, ACamAdvanceIsRewrittenFromTheCenterlines) {
  struct Case { const char* intake; const char* exhaust; const char* text; double advance; };
  const Case cases[] = {{"106", "114", "4.0 Advance", 4}, {"110", "104", "3.0 Retard", -3},
                        {"110", "110", ".0 Straight Up", 0}};
  for (const auto& c : cases) {
    engine.SpecStore[slot::IntakeCenterline] = c.intake;
    engine.SpecStore[slot::ExhaustCenterline] = c.exhaust;
    Chain(" 1", " 0", " 0", " 0", "1");
    ASSERT_TRUE(InitChainRun(engine, plan, home.path()).ok);
    EXPECT_EQ(engine.SpecStore[slot::CamAdvance], c.text);
    EXPECT_EQ(plan.ChainSavedTexts[0], c.text);
    EXPECT_EQ(plan.ChainCamAdvance, c.advance);
    EXPECT_EQ(plan.SavedIntakeCenterlines[0], c.intake);
    EXPECT_EQ(plan.SavedExhaustCenterlines[0], c.exhaust);
  }
}

TEST_F(ChainPlanTest, RefusesBadListsBeforeTheRun) {
  Chain(" 2", " 0", " 0", " 0", "1");
  home.Write("CALC/chain.spc", "3\r\nA(3 2\r\nB(6 26\r\nC(4 99\r\nD(5 2\r\n");
  EXPECT_FALSE(InitChainRun(engine, plan, home.path()).ok) << "item outside its section";
  // The choice is still entry 2 from the first Chain call, while the list ends after entry 0.
  home.Write("CALC/chain.spc", "3\r\nA(3 2\r\n");
  EXPECT_FALSE(InitChainRun(engine, plan, home.path()).ok) << "shorter than its count";
  Chain(" 9", " 0", " 0", " 0", "1");
  home.Write("CALC/chain.spc", "3\r\nA(3 2\r\nB(6 26\r\nC(4 3\r\nD(5 2\r\n");
  EXPECT_FALSE(InitChainRun(engine, plan, home.path()).ok) << "index past the list";
}

TEST(ShippedChainList, EveryEntryNamesASpecAndHasAnAbbreviation) {
  auto specs = TextReader::Open(testing::ShippedDataDir() / "CALC" / "chain.spc");
  auto abbrevs = TextReader::Open(testing::ShippedDataDir() / "CALC" / "chain.abr");
  ASSERT_TRUE(specs && abbrevs);
  std::string line, abbrev;
  specs->ReadLine(line);
  abbrevs->ReadLine(abbrev);
  int last = static_cast<int>(LeadingNumber(line));
  bool camAdvance = false;
  // The bound is inclusive because the header line gives the last index. Both lists are read in
  // step, so a line missing from either one shows here.
  for (int i = 0; i <= last; ++i) {
    ASSERT_TRUE(specs->ReadLine(line));
    ASSERT_TRUE(abbrevs->ReadLine(abbrev));
    EXPECT_FALSE(abbrev.empty());
    camAdvance = camAdvance || line.find("(6 26") != std::string::npos;
    // Entries from 9 on are the exhaust side.
    EXPECT_EQ(i >= 9, line.find("Exhaust") != std::string::npos || line.find("Header") != std::string::npos ||
                          line.find("Collector") != std::string::npos) << line;
  }
  EXPECT_TRUE(camAdvance);
}

}  // namespace
}  // namespace vm
