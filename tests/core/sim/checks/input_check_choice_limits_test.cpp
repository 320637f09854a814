// Settings whose absurd values the limits of the help files do not reach:
// a choice beyond its list, a typed-over choice and the conditions chosen
// from lists are refused before a run.
#include <filesystem>

#include "core/sim/checks/input_check_fixture.h"

namespace vm::testing {
namespace {

namespace fs = std::filesystem;

std::string Outside(const std::string& caption, const std::string& menu, const std::string& text,
                    const std::string& low, const std::string& high) {
  return "The setting " + caption + " in the " + menu + " Menu is '" + text +
         "'.  It must lie between " + low + " and " + high +
         ".  Please correct this problem before trying to Calculate Performance.";
}

class ChoiceLimitsTest : public InputCheckTest {
 protected:
  ChoiceLimitsTest() {
    fs::copy(ShippedDataDir() / "COMBO", home.path() / "COMBO", fs::copy_options::recursive);
  }
};

struct Case {
  std::vector<std::pair<int, const char*>> settings;
  std::string stop;  // empty: passes
};

TEST_F(ChoiceLimitsTest, AbsurdValuesInSlotsTheLimitsSkippedStopTheRun) {
  const std::string conditions = "Calculation Conditions";
  const Case cases[] = {
      // Piston rings: seven choices, 0 to 6.
      {{{slot::PistonRings, "6"}}, ""},
      {{{slot::PistonRings, "7"}}, Outside(FixtureCaption(1, 3), "Short Block", "7", "0", "6")},
      {{{slot::PistonRings, "1e9"}}, Outside(FixtureCaption(1, 3), "Short Block", "1e9", "0", "6")},
      {{{slot::CoolingFan, "1e30"}},
       Outside(FixtureCaption(1, 9), "Short Block", "1e30", "0", "4")},
      {{{slot::WaterPumpDrive, "1e9"}},
       Outside(FixtureCaption(1, 10), "Short Block", "1e9", "0", "5")},
      // Choices that may be typed over hold values: the help file's limits.
      {{{slot::BearingSize, "1e9"}},
       Outside(FixtureCaption(1, 6), "Short Block", "1e9", "-1000000", "1000000")},
      {{{slot::RotatingInertia, "1e30"}},
       Outside(FixtureCaption(1, 11), "Short Block", "1e30", "-1000000", "1000000")},
      // Conditions chosen from lists: the acceleration rate has 22 choices.
      {{{slot::AccelRate, "1e9"}}, Outside(FixtureCaption(12, 7), conditions, "1e9", "0", "21")},
      {{{slot::AccelRate, "21"}}, ""},
      {{{slot::AccelRate, "-2"}}, Outside(FixtureCaption(12, 7), conditions, "-2", "0", "21")},
  };
  for (const Case& c : cases) {
    engine = PassingEngine();
    prompter.shown.clear();
    std::string trace;
    for (const auto& [slot, text] : c.settings) {
      Set(slot, text);
      trace += std::to_string(slot) + "=" + text + " ";
    }
    SCOPED_TRACE(trace);
    Check();
    if (c.stop.empty()) {
      ExpectPass();
    } else {
      ExpectStop(c.stop);
    }
  }
}

TEST_F(ChoiceLimitsTest, ARangeWhoseLastRpmPassesTheHighestStartStopsNamingItsSettings) {
  Set(slot::StartRpm, "20000");
  Set(slot::RpmStepCount, "20");
  Set(slot::RpmStep, "2000");
  Check();
  ExpectStop("The settings " + FixtureCaption(12, 9) + ", " + FixtureCaption(12, 10) + " and " +
             FixtureCaption(12, 11) +
             " in the Calculation Conditions Menu give a last RPM of 58000.  It can not be above "
             "20000.  Please correct this problem before trying to Calculate Performance.");
  // Past the highest starting RPM the engine makes no power: the shipped
  // engine at 10,000 to 29,000 rpm gave negative torques alone.
  prompter.shown.clear();
  Set(slot::StartRpm, "10000");
  Set(slot::RpmStepCount, "20");
  Set(slot::RpmStep, "1000");
  Check();
  ExpectStop("The settings " + FixtureCaption(12, 9) + ", " + FixtureCaption(12, 10) + " and " +
             FixtureCaption(12, 11) +
             " in the Calculation Conditions Menu give a last RPM of 29000.  It can not be above "
             "20000.  Please correct this problem before trying to Calculate Performance.");
  prompter.shown.clear();
  Set(slot::RpmStepCount, "11");  // 20000
  Check();
  ExpectPass();
}

}  // namespace
}  // namespace vm::testing
