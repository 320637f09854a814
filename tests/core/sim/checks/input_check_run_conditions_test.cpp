// The run's own settings checked before a calculation: the RPM range of
// the calculation conditions and the chained specs of a chain calculation.
#include <algorithm>
#include <filesystem>
#include <vector>

#include "core/sim/checks/input_check_fixture.h"
#include "editors/chain_settings.h"
#include "editors/spec_values.h"

namespace vm::testing {
namespace {

std::string OutsideText(int item, const std::string& shown, const std::string& low,
                        const std::string& high) {
  return "The setting " + FixtureCaption(12, item) + " in the Calculation Conditions Menu is " +
         shown + ".  It must lie between " + low + " and " + high +
         ".  Please correct this problem before trying to Calculate Performance.";
}

// The run takes the three as whole numbers: a fraction would be rounded
// away without a word.
std::string NotWholeText(int item, const std::string& text, const std::string& low,
                         const std::string& high) {
  return "The setting " + FixtureCaption(12, item) + " in the Calculation Conditions Menu is '" +
         text + "'.  It must be a whole number from " + low + " to " + high +
         ".  Please correct this problem before trying to Calculate Performance.";
}

struct RangeCase {
  int slot;
  const char* text;
  std::string stop;  // empty: passes
};

TEST_F(InputCheckTest, TheRpmRangeMustLieInsideItsLimits) {
  const RangeCase cases[] = {
      {slot::StartRpm, "0", OutsideText(9, "'0'", "500", "20000")},
      {slot::StartRpm, "", OutsideText(9, "Blank", "500", "20000")},
      {slot::StartRpm, "499.4", OutsideText(9, "'499.4'", "500", "20000")},
      {slot::StartRpm, "499.5", NotWholeText(9, "499.5", "500", "20000")},
      {slot::StartRpm, "2500.0", ""},
      {slot::StartRpm, "20000", ""},
      {slot::StartRpm, "20001", OutsideText(9, "'20001'", "500", "20000")},
      {slot::RpmStepCount, "0", OutsideText(10, "'0'", "1", "20")},
      {slot::RpmStepCount, "21", OutsideText(10, "'21'", "1", "20")},
      {slot::RpmStepCount, "20", ""},
      {slot::RpmStep, "2001", OutsideText(11, "'2001'", "0", "2000")},
      {slot::RpmStep, "-1", OutsideText(11, "'-1'", "0", "2000")},
      {slot::RpmStep, ".4", NotWholeText(11, ".4", "0", "2000")},
      {slot::RpmStep, "1000.5", NotWholeText(11, "1000.5", "0", "2000")},
      {slot::RpmStepCount, "10.5", NotWholeText(10, "10.5", "1", "20")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.slot) + " = " + c.text);
    engine = PassingEngine();
    prompter.shown.clear();
    // One point, so that a start at its limit is not also a range past it.
    Set(slot::RpmStepCount, "1");
    Set(c.slot, c.text);
    Check();
    if (c.stop.empty()) {
      ExpectPass();
    } else {
      ExpectStop(c.stop);
      EXPECT_EQ(shell.NewResultsFlag, 1);
    }
  }
}

TEST_F(InputCheckTest, MorePointsThanTheResultsTableHoldsStopWhateverTheHelpFileSays) {
  std::string help;
  for (int item = 0; item < 12; ++item)
    help += FixtureCaption(12, item) + "\r\nHelp.\r\n" +
            (item == 10  ? "30.001, 0"
             : item == 9 ? "20000.001, 500"
                         : "2000.001, 0") +
            "\r\n";
  home.Write("HELP/help12.txt", help);
  Set(slot::RpmStepCount, "21");
  Check();
  ExpectStop(OutsideText(10, "'21'", "1", "20"));
}

TEST_F(InputCheckTest, SeveralPointsNeedAStep) {
  const std::string zero =
      "The setting " + FixtureCaption(12, 11) +
      " in the Calculation Conditions Menu is either Blank or '0'.  This is not possible when "
      "more than one RPM point is calculated.  Please correct this problem before trying to "
      "Calculate Performance.";
  Set(slot::RpmStep, "0");
  Check();
  ExpectStop(zero);

  prompter.shown.clear();
  Set(slot::RpmStepCount, "1");
  Check();
  ExpectPass();
}

TEST_F(InputCheckTest, WithoutItsLimitsTheRpmRangeStops) {
  std::filesystem::remove(home.path() / "HELP" / "help12.txt");
  Check();
  ExpectStop(
      "The limits of the RPM range can not be checked because the help file help\\help12.txt is "
      "missing or incomplete.  Please correct this problem before trying to Calculate "
      "Performance.");
}

TEST_F(InputCheckTest, TheBlankScanComesFirst) {
  Set(slot::StartRpm, "0");
  Set(slot::Stroke, "");
  Check();
  EXPECT_EQ(OnlyMessage().text.find("The setting " + FixtureCaption(1, 1) + " in the Short"), 0u);
}

class ChainCheckTest : public InputCheckTest {
 protected:
  ChainCheckTest() {
    home.Write("CALC/chain.spc",
               "2\r\nIntake Runner Length(3 2\r\nCam Advance(6 26\r\n"
               "Fuel Jet(4 3\r\n");
    home.Write("CALC/chain.abr", "x\r\nIRL\r\nCAdv\r\nJet\r\n");
    Set(slot::ChainOff, "0");
    Set(slot::ChainSpecCount, "2");
    Set(slot::ChainSpec1, " 0");
    Set(slot::ChainSpec2, " 2");
  }
};

TEST_F(ChainCheckTest, ChainedSpecsFromTheListPass) {
  Check();
  ExpectPass();
}

TEST_F(ChainCheckTest, RunsOutsideTheChainWindowsListStop) {
  // The window lists 2..6 runs as positions 0..4; a hand-edited file with
  // 99 on both specs would start 101 x 101 runs. The refusal names the runs
  // as the window offers them, not the stored position.
  auto stop = [](int item, const std::string& runs) {
    return "The setting " + FixtureCaption(15, item) + " in the Chain Calculation Menu is " + runs +
           ".  It must lie between 2 and 6.  Please correct this problem before trying "
           "to Calculate Performance.";
  };
  struct Case {
    const char* runs1;
    const char* runs2;
    std::string stop;  // empty: passes
  };
  const Case cases[] = {
      {"0", "4", ""},
      {"4", "0", ""},
      {"99", "99", stop(2, "'101'")},
      {"0", "5", stop(6, "'7'")},
      {"-1", "0", stop(2, "Blank")},
      {"1", "1e30", stop(6, "'1E+30'")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.runs1) + " " + c.runs2);
    prompter.shown.clear();
    Set(slot::ChainSteps1, c.runs1);
    Set(slot::ChainSteps2, c.runs2);
    Check();
    if (c.stop.empty()) {
      ExpectPass();
    } else {
      ExpectStop(c.stop);
    }
  }
  // With one chained spec, the second's runs are not used.
  prompter.shown.clear();
  Set(slot::ChainSpecCount, "1");
  Set(slot::ChainSteps1, "3");
  Set(slot::ChainSteps2, "99");
  Check();
  ExpectPass();
}

// The number of chained specs: the chain window's "1" and "2", blank as an
// earlier layout's import leaves it (one spec, as the run reads it) and any
// text the run reads as 2, which the window showed so. Any other text the
// window showed as two specs and the run took as one.
TEST_F(ChainCheckTest, TheNumberOfChainedSpecsIsOneOfTheWindowsTwoOptions) {
  struct Case {
    const char* count;
    bool passes;
  };
  const Case cases[] = {
      {"1", true},   {"2", true},    {"", true},     {" 2", true}, {"2.0", true},
      {" 1", false}, {"1.0", false}, {"3", false},   {"7", false}, {"0", false},
      {"-2", false}, {"abc", false}, {"1.2", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("'") + c.count + "'");
    Set(slot::ChainSpecCount, c.count);
    for (const char* chainOff : {"0", "1", " 0"}) {
      SCOPED_TRACE(std::string("ChainOff '") + chainOff + "'");
      prompter.shown.clear();
      Set(slot::ChainOff, chainOff);
      Check();
      // With the chain off the count is not used.
      if (c.passes || std::string(chainOff) != "0") {
        ExpectPass();
      } else {
        ExpectStop("The setting # Specs to Chain in the Chain Calculation Menu is '" +
                   std::string(c.count) +
                   "'.  It must be one of its choices: 1 or 2.  Please correct this problem "
                   "before trying to Calculate Performance.");
      }
    }
  }
}

// The chain window shows no choice in a spec or runs list for exactly the
// texts the check refuses, and the check reads a text it accepts as the
// window shows it.
TEST_F(ChainCheckTest, TheChainWindowsListsRefuseWhatTheCheckRefuses) {
  const int lists[] = {slot::ChainSpec1, slot::ChainSteps1, slot::ChainSpec2, slot::ChainSteps2};
  const char* texts[] = {"",  "abc", " 1", "2abc", "2",    "3",    "4",
                         "5", "2.5", ".5", "-1",   "-0.4", "1e30", "70000"};
  const int entries = static_cast<int>(ReadChainSpecLines(home.path()).lines.size());
  for (const char* count : {"1", "2"}) {
    for (const int list : lists) {
      for (const char* text : texts) {
        SCOPED_TRACE(std::string("count ") + count + ", slot " + std::to_string(list) + " '" +
                     text + "'");
        engine = PassingEngine();
        Set(slot::ChainOff, "0");
        Set(slot::ChainSpecCount, count);
        Set(slot::ChainSpec1, " 0");
        Set(slot::ChainSpec2, " 2");
        Set(list, text);
        prompter.shown.clear();
        Check();
        const bool refused = !prompter.shown.empty();

        const ChainControls controls = FillChainControls(engine, entries);
        const int item = list - SectionStart[kChainSection];
        const std::vector<int> told = ChainListsWithoutChoice(controls);
        EXPECT_EQ(std::count(told.begin(), told.end(), item) == 1, refused);
        // With one spec chained the second's lists are not read.
        if (item >= 4 && std::string(count) == "1") continue;
        const ChainPosition& position = controls.positions[static_cast<std::size_t>(item / 4)];
        const SpecControlValue& shown = item % 4 == 0 ? position.spec : position.runs;
        if (refused) {
          EXPECT_EQ(shown.listIndex, -1);
          EXPECT_EQ(StoreChoiceList(shown), text);
        } else {
          EXPECT_EQ(shown.listIndex, ChainWholeNumber(text));
        }
      }
    }
  }
}

TEST_F(ChainCheckTest, AChainedSpecOutsideItsSectionStops) {
  home.Write("CALC/chain.spc",
             "2\r\nIntake Runner Length(3 2\r\nCam Advance(6 26\r\n"
             "Fuel Jet(4 30\r\n");
  Check();
  ExpectStop(
      "The chain calculation can not start:\rThe chain spec list entry \"Fuel Jet(4 30\" "
      "names no spec.");

  // Not chained, it does not matter.
  prompter.shown.clear();
  Set(slot::ChainSpecCount, "1");
  Check();
  ExpectPass();
}

TEST_F(ChainCheckTest, ASectionOutsideTheStoreStops) {
  home.Write("CALC/chain.spc",
             "2\r\nIntake Runner Length(17 0\r\nCam Advance(6 26\r\n"
             "Fuel Jet(4 3\r\n");
  Check();
  ExpectStop(
      "The chain calculation can not start:\rThe chain spec list entry \"Intake Runner "
      "Length(17 0\" names no spec.");
}

TEST_F(ChainCheckTest, AMissingListStopsOnlyWhenTheChainIsOn) {
  std::filesystem::remove(home.path() / "CALC" / "chain.abr");
  Check();
  ExpectStop(
      "The chain calculation can not start:\rThe chain spec list (calc\\chain.spc, "
      "calc\\chain.abr) can not be found.");

  prompter.shown.clear();
  Set(slot::ChainOff, "1");
  Check();
  ExpectPass();
}

}  // namespace
}  // namespace vm::testing
