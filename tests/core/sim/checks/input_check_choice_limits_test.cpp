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

// The limits hold each setting of the range, not where its last point
// falls: the editors take a range that ends above the highest starting
// RPM, and so does the check; a run that fails up there says so itself.
// Past the RPM a run can hold at all, a point would stop on a bare
// "Overflow" and show as another column of the last RPM held.
TEST_F(ChoiceLimitsTest, ARangeWhoseLastRpmPassesTheHighestStartIsRunUpToTheRunsHighestRpm) {
  const struct {
    const char* start;
    const char* points;
    const char* step;
    const char* last;  // empty: runs
  } ranges[] = {
      {"20000", "20", "2000", "58000"}, {"10000", "20", "2000", "48000"},
      {"13768", "20", "1000", "32768"}, {"13767", "20", "1000", ""},
      {"10000", "20", "1000", ""},      {"15000", "20", "500", ""},
      {"10000", "11", "1000", ""},
  };
  for (const auto& range : ranges) {
    SCOPED_TRACE(std::string(range.start) + " / " + range.points + " / " + range.step);
    engine = PassingEngine();
    prompter.shown.clear();
    Set(slot::StartRpm, range.start);
    Set(slot::RpmStepCount, range.points);
    Set(slot::RpmStep, range.step);
    Check();
    if (*range.last == '\0') {
      ExpectPass();
      continue;
    }
    ExpectStop("The settings " + FixtureCaption(12, 9) + ", " + FixtureCaption(12, 10) + " and " +
               FixtureCaption(12, 11) + " in the Calculation Conditions Menu give a last RPM of " +
               range.last +
               ".  It can not be above 32767.  Please correct this problem before trying to "
               "Calculate Performance.");
  }
}

}  // namespace
}  // namespace vm::testing
