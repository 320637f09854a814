// The chain settings window's lists, check, previews, store and closing
// outcomes on small fixture files.
#include "editors/chain_settings.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/spec_slots.h"
#include "support/temp_folder.h"

namespace vm {
namespace {

// A help file of `count` records; record `item` has the given caption and
// limits, the others "Spec <n>" within 0..1000.
std::string HelpFile(int count, int item, const std::string& caption, const std::string& limits) {
  // Each record is three lines: caption, explanation, then the limits with the upper one first.
  // The special record appears only if `item` is below `count`, so a file meant to reach item 26
  // needs 27 records.
  std::string text;
  for (int i = 0; i < count; ++i) {
    text += (i == item ? caption : "Spec " + std::to_string(i)) + "\r\nExplanation.\r\n";
    text += (i == item ? limits : std::string("1000, 0")) + "\r\n";
  }
  return text;
}

// Writes a small chain list with its help files and loads the list once. Tests that rewrite
// chain.spc must load it again, whereas the help files are found through the folder passed to each
// check.
class ChainSettings : public ::testing::Test {
 protected:
  void SetUp() override {
    // The first line is the last index, so 4 announces five entries. Each entry is a name, an
    // opening parenthesis, the section and the item. The tests pick them by index: 0 intake flow,
    // 1 cam advance, 2 exhaust centerline, 3 exhaust flow, 4 rev limit.
    folder_.Write("calc/chain.spc",
                  "4\r\nIntake Flow Coef(2 4\r\nCam Advance(6 26\r\nExhaust Centerline(6 13\r\n"
                  "Exhaust Flow Coef(2 12\r\nRev Limit(8 3\r\n");
    folder_.Write("help/help2.txt", HelpFile(13, 4, "Intake Flow Coef", "1, 0"));
    // Section 2 alone gets a millimetre help file; sections 6 and 8 have just the inch one.
    folder_.Write("help/help2-m.txt", HelpFile(13, 4, "Intake Flow Coef", "1, 0"));
    folder_.Write("help/help6.txt", HelpFile(27, 26, "Cam Advance, deg", "106, 90"));
    folder_.Write("help/help8.txt", HelpFile(4, 3, "Limit, inch help", "9000, 0"));
    lists_ = LoadChainLists(folder_.path());
    // With both switches at 1 the flow coefficients count as single values, so no flow table
    // warning gets into the other tests.
    engine_.SpecStore[slot::IntakeUseSingleFlowCoef] = "1";
    engine_.SpecStore[slot::ExhaustUseSingleFlowCoef] = "1";
  }

  // An index of -1 stands for a list with nothing chosen.
  static SpecControlValue Choice(int index) {
    SpecControlValue value;
    value.kind = 1;
    value.listIndex = index;
    return value;
  }

  // `runs` is a position in the runs list, not a count: position n makes n + 2 runs, so the last
  // value is start + (n + 1) * step. Leaving out spec2 selects one spec, but the second position
  // is still filled with a start of 100 and a step of 1.
  ChainControls Controls(int spec1, const std::string& start, int runs, const std::string& step,
                         int spec2 = -1) {
    ChainControls controls;
    controls.oneSpec = spec2 < 0;
    controls.positions[0] = {Choice(spec1), start, Choice(runs), step};
    controls.positions[1] = {Choice(spec2), "100", Choice(0), "1"};
    return controls;
  }

  testing::TempFolder folder_;
  ChainLists lists_;
  EngineData engine_;
};

TEST_F(ChainSettings, AFirstLineOfFourGivesFiveEntries) {
  EXPECT_EQ(lists_.entries.size(), 5u);
  EXPECT_FALSE(lists_.fault);
  folder_.Write("calc/chain.spc", "3\r\nA(1 1\r\nB(1 2\r\nC(1 3\r\nD(1 4\r\n");
  EXPECT_EQ(LoadChainLists(folder_.path()).entries.size(), 4u);
}

TEST_F(ChainSettings, AShortOrMissingListKeepsWhatItHasWithOneMessage) {
  // Seven entries are announced and two are there; those two are kept beside the fault.
  folder_.Write("calc/chain.spc", "6\r\nA(1 1\r\nB(1 2\r\n");
  ChainLists shortList = LoadChainLists(folder_.path());
  EXPECT_EQ(shortList.entries.size(), 2u);
  ASSERT_TRUE(shortList.fault);
  EXPECT_NE(shortList.fault->text.find("calc\\chain.spc"), std::string::npos);
  // Both spellings of the folder are tried because the list may lie under either. Removing a path
  // that does not exist just returns false.
  std::filesystem::remove(folder_.path() / "CALC" / "chain.spc");
  std::filesystem::remove(folder_.path() / "calc" / "chain.spc");
  ChainLists missing = LoadChainLists(folder_.path());
  EXPECT_TRUE(missing.entries.empty());
  EXPECT_TRUE(missing.fault);
}

// Runs position 3 gives 100, 102, 104, 106 and 108. The start lies within 90 to 106 but the last
// run does not, and that alone sets code 1. The preview takes its name from the chain list, while
// the refusal uses the help file's caption.
TEST_F(ChainSettings, LastRunAboveTheUpperLimitRefusesOk) {
  ChainCheck check =
      CheckChainSpecs(Controls(1, "100", 3, "2"), lists_.entries, engine_, false, folder_.path());
  EXPECT_EQ(check.code, 1);
  EXPECT_EQ(check.preview[0], "Cam Advance 100, 102, 104, .... 108");
  auto refusal = ChainOkRefusal(check);
  ASSERT_TRUE(refusal);
  EXPECT_EQ(refusal->title, "Chain Combo Problem");
  EXPECT_EQ(refusal->text,
            "The current combination of chain specs for 'Cam Advance, deg' are not within normal "
            "limits of 90 to 106.  Change these specs or Turn Off the Chain Calculations.");
  // Leaving the window with the same failed check reports the problem and drops the changes.
  ChainDeactivation leave = DeactivateChain(check);
  EXPECT_FALSE(leave.store);
  ASSERT_EQ(leave.messages.size(), 1u);
  EXPECT_EQ(leave.messages[0].text,
            "The current combination of chain specs are not within normal limits.  Your changes "
            "will not be saved.");
}

TEST_F(ChainSettings, WithinLimitsPassesAndStores) {
  // The upper limit now equals the last run, 108, which shows that the limit itself is allowed.
  folder_.Write("help/help6.txt", HelpFile(27, 26, "Cam Advance, deg", "108, 90"));
  ChainControls controls = Controls(1, "100", 3, "2");
  ChainCheck check = CheckChainSpecs(controls, lists_.entries, engine_, false, folder_.path());
  EXPECT_EQ(check.code, 0);
  EXPECT_FALSE(ChainOkRefusal(check));
  EXPECT_TRUE(DeactivateChain(check).store);
  StoreChainSpecs(controls, engine_);
  const int first = SectionStart[15];
  // Each position takes four slots: spec, start, runs, step. List positions are stored with a
  // leading space where a minus sign would stand, hence " 1" but "-1". Start and step are stored
  // as typed.
  const std::array<std::string, 9> expected = {" 1", "100", " 3", "2", "-1", "100", " 0", "1", "1"};
  for (int i = 0; i < 9; ++i) EXPECT_EQ(engine_.SpecStore[first + i], expected[i]) << i;
  // Storing chain specs leaves the change marks alone, both the overall one and that of section
  // 15.
  EXPECT_EQ(engine_.ChangedFlags[0], 0);
  EXPECT_EQ(engine_.ChangedFlags[15], 0);
}

// The values stay within limits, 95 and 96 for the advance and 100 and 101 for the centerline, so
// the conflict code can come only from the pair of specs.
TEST_F(ChainSettings, CamAdvanceWithACenterlineOnlyWhenBothAreChained) {
  ChainCheck both =
      CheckChainSpecs(Controls(1, "95", 0, "1", 2), lists_.entries, engine_, false, folder_.path());
  EXPECT_EQ(both.code, kChainCamConflict);
  EXPECT_NE(ChainOkRefusal(both)->text.find("can not chain both Cam Advance"), std::string::npos);
  ChainDeactivation leave = DeactivateChain(both);
  EXPECT_FALSE(leave.store);
  EXPECT_NE(leave.messages.back().text.find("\r\rYour changes will not be saved."),
            std::string::npos);

  // The same two positions pass once one spec is selected, because the second is then not tested.
  ChainControls one = Controls(1, "95", 0, "1", 2);
  one.oneSpec = true;
  EXPECT_EQ(CheckChainSpecs(one, lists_.entries, engine_, false, folder_.path()).code, 0);
}

TEST_F(ChainSettings, NoRunsChosenPreviewsTheStartAlone) {
  ChainCheck check =
      CheckChainSpecs(Controls(1, "95", -1, "2"), lists_.entries, engine_, false, folder_.path());
  EXPECT_EQ(check.preview[0], "Cam Advance 95");
  EXPECT_EQ(check.code, 0);
}

// The indexes cover no choice, section 17, an item beyond the 27 help records, an entry without a
// parenthesis and an index past the list. The runs would go from -500 to -500 + 5 * 1000 = 4500,
// far outside the fixture's limits, so code 0 shows that no limit was applied.
TEST_F(ChainSettings, UnknownPositionsAreNotTestedAndShowNoValue) {
  folder_.Write("calc/chain.spc", "2\r\nBad Section(17 1\r\nPast Help(6 40\r\nNo paren\r\n");
  ChainLists lists = LoadChainLists(folder_.path());
  for (int spec : {-1, 0, 1, 2, 7}) {
    ChainCheck check = CheckChainSpecs(Controls(spec, "-500", 4, "1000"), lists.entries, engine_,
                                       false, folder_.path());
    EXPECT_EQ(check.code, 0) << spec;
    EXPECT_EQ(check.current[0], "") << spec;
  }
}

TEST_F(ChainSettings, FlowCoefficientOfTheFlowTableWarnsByItsSide) {
  engine_.SpecStore[slot::IntakeUseSingleFlowCoef] = "0";
  engine_.SpecStore[slot::ExhaustUseSingleFlowCoef] = "0";
  // Entry 0 reads "(2 4", so its value lies 4 slots after the start of section 2. While the switch
  // is 0 this value is stored but not shown.
  engine_.SpecStore[SectionStart[2] + 4] = ".55";
  ChainCheck check = CheckChainSpecs(Controls(0, ".5", 0, ".01", 3), lists_.entries, engine_, false,
                                     folder_.path());
  EXPECT_EQ(check.current[0], "Flow Table");
  EXPECT_EQ(check.current[1], "Flow Table");
  ChainDeactivation leave = DeactivateChain(check);
  ASSERT_EQ(leave.messages.size(), 2u);
  EXPECT_EQ(leave.messages[0].title, "Intake Flow Coef Will Not Be Chained");
  EXPECT_EQ(leave.messages[0].text,
            "Your choice of Chaining Intake Flow Coef. will not be used because you have elected "
            "to use the Intake Flow Table in the Head Specs menu.\r\rYou should select Use Single "
            "Flow Coef under Intake Port Specs in the Head Specs menu before doing this Chain "
            "Calculation.");
  EXPECT_EQ(leave.messages[1].title, "Exhaust Flow Coef Will Not Be Chained");
  // The flow table warnings only inform; the settings are still stored.
  EXPECT_TRUE(leave.store);

  engine_.SpecStore[slot::IntakeUseSingleFlowCoef] = "1";
  EXPECT_EQ(
      CheckChainSpecs(Controls(0, ".5", 0, ".01"), lists_.entries, engine_, false, folder_.path())
          .current[0],
      ".55");
}

// There is no help8-m.txt, so the limits must come from help8.txt. The first check runs to 6500
// and passes. The second starts at the limit of 9000 and ends at 9500, and its code 1 proves that
// the inch limits were really applied rather than skipped.
TEST_F(ChainSettings, MillimetreModeReadsTheInchFileOfAMenuWithoutOne) {
  engine_.SpecStore[SectionStart[8] + 3] = "7000";
  ChainCheck check =
      CheckChainSpecs(Controls(4, "6000", 0, "500"), lists_.entries, engine_, true, folder_.path());
  EXPECT_EQ(check.current[0], "7000");
  EXPECT_EQ(check.code, 0);
  EXPECT_EQ(
      CheckChainSpecs(Controls(4, "9000", 0, "500"), lists_.entries, engine_, true, folder_.path())
          .code,
      1);
}

// The count shows as the run reads it; a text the check refuses shows
// neither option and stays through a store until one is picked.
TEST_F(ChainSettings, TheCountShowsAsTheRunReadsItOrNotAtAll) {
  struct Case {
    const char* stored;
    std::optional<bool> oneSpec;
    const char* storedBack;
  };
  // A blank count is one spec. The accepted forms are not symmetrical: " 2" and "2.0" are taken as
  // two and stored back as plain "2", but " 1" and "1.0" show no option and keep their text.
  const Case cases[] = {
      {"1", true, "1"},
      {"", true, "1"},
      {"2", false, "2"},
      {" 2", false, "2"},
      {"2.0", false, "2"},
      {" 1", std::nullopt, " 1"},
      {"1.0", std::nullopt, "1.0"},
      {"3", std::nullopt, "3"},
      {"0", std::nullopt, "0"},
      {"abc", std::nullopt, "abc"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("'") + c.stored + "'");
    EngineData engine;
    engine.SpecStore[slot::ChainSpecCount] = c.stored;
    const ChainControls controls = FillChainControls(engine, 5);
    EXPECT_EQ(controls.oneSpec, c.oneSpec);
    // Without an option there is no value to compare, and reading the empty optional would be
    // undefined. Where there is one, the window and the run must agree on the count.
    if (controls.oneSpec) {
      EXPECT_EQ(ChainedSpecCount(engine), *controls.oneSpec ? 1 : 2);
    }
    StoreChainSpecs(controls, engine);
    EXPECT_EQ(engine.SpecStore[slot::ChainSpecCount], c.storedBack);
  }
  // The user's pick is stored.
  EngineData engine;
  engine.SpecStore[slot::ChainSpecCount] = "3";
  ChainControls controls = FillChainControls(engine, 5);
  controls.oneSpec = true;
  StoreChainSpecs(controls, engine);
  EXPECT_EQ(engine.SpecStore[slot::ChainSpecCount], "1");
}

// The spec and runs lists show the position the run reads, blank as the
// first; a text the check refuses shows no choice and stays through a store.
TEST_F(ChainSettings, TheListsShowAsTheRunReadsThemOrNotAtAll) {
  struct Case {
    const char* stored;
    int spec;  // the entry shown in a list of three, -1 none
    int runs;  // the runs position shown, -1 none
    const char* specBack;
    const char* runsBack;
  };
  // Text without a leading number reads as 0, and "2abc" reads as 2. "4" is past a list of three
  // specs but a valid runs position, so it stays "4" in one slot and becomes " 4" in the other.
  // Fractions are refused, not rounded: "-0.4" does not turn into 0.
  const Case cases[] = {
      {"", 0, 0, " 0", " 0"},
      {"abc", 0, 0, " 0", " 0"},
      {" 2", 2, 2, " 2", " 2"},
      {"2abc", 2, 2, " 2", " 2"},
      {"4", -1, 4, "4", " 4"},
      {"2.5", -1, -1, "2.5", "2.5"},
      {"-1", -1, -1, "-1", "-1"},
      {"-0.4", -1, -1, "-0.4", "-0.4"},
      {"70000", -1, -1, "70000", "70000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("'") + c.stored + "'");
    EngineData engine;
    // The same text goes into both slots, so each row shows how the two lists differ in length.
    engine.SpecStore[slot::ChainSpec2] = c.stored;
    engine.SpecStore[slot::ChainSteps2] = c.stored;
    const ChainControls controls = FillChainControls(engine, 3);
    EXPECT_EQ(controls.positions[1].spec.listIndex, c.spec);
    EXPECT_EQ(controls.positions[1].runs.listIndex, c.runs);
    StoreChainSpecs(controls, engine);
    EXPECT_EQ(engine.SpecStore[slot::ChainSpec2], c.specBack);
    EXPECT_EQ(engine.SpecStore[slot::ChainSteps2], c.runsBack);
  }
}

// The second spec's lists are told only while the count is not one spec.
TEST_F(ChainSettings, TheListsWithoutChoiceAreThoseTheCountLeavesInUse) {
  struct Case {
    const char* count;
    std::vector<int> items;
  };
  // Items are slot offsets, four to a position: 0 is the first spec and 4 + 2 = 6 the second runs
  // list. A refused count such as "3" is treated like two specs, so the second position is
  // reported as well.
  const Case cases[] = {
      {"1", {0}},
      {"", {0}},
      {"2", {0, 6}},
      {"3", {0, 6}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("'") + c.count + "'");
    EngineData engine;
    engine.SpecStore[slot::ChainSpecCount] = c.count;
    // Beyond the five entries, so the first spec list has no choice in any row; the "1.5" below
    // does the same for the second runs list.
    engine.SpecStore[slot::ChainSpec1] = "9";
    engine.SpecStore[slot::ChainSteps2] = "1.5";
    EXPECT_EQ(ChainListsWithoutChoice(FillChainControls(engine, 5)), c.items);
  }
}

// An unset count must not hide a conflict, so the check takes the stricter case and tests the
// second position too.
TEST_F(ChainSettings, WithNoCountChosenBothPositionsAreTested) {
  // The cam advance with a centerline, as two chained specs would run.
  ChainControls controls = Controls(1, "95", 0, "1", 2);
  controls.oneSpec = std::nullopt;
  const ChainCheck check =
      CheckChainSpecs(controls, lists_.entries, engine_, false, folder_.path());
  EXPECT_EQ(check.preview[1], "Exhaust Centerline 100, 101");
  EXPECT_EQ(check.code, kChainCamConflict);
}

TEST_F(ChainSettings, TurnOffStoresWithoutACheck) {
  EngineData engine;
  engine.SpecStore[slot::ChainOff] = "0";
  ChainControls failing = Controls(1, "100", 4, "50");
  // Makes sure that these settings really fail, since the last run is 100 + 5 * 50 = 350 against a
  // limit of 106. Otherwise the store below would prove nothing.
  ASSERT_GT(CheckChainSpecs(failing, lists_.entries, engine, false, folder_.path()).code, 0);
  // Sets the off switch and stores the controls in one step, so values that the OK check would
  // refuse are kept for later.
  TurnOffChainCalcs(failing, engine);
  EXPECT_EQ(engine.SpecStore[slot::ChainOff], "1");
  EXPECT_EQ(engine.SpecStore[SectionStart[15] + 1], "100");
  EXPECT_EQ(engine.SpecStore[SectionStart[15] + 3], "50");
}

}  // namespace
}  // namespace vm
