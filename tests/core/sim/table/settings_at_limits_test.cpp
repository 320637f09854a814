// Which settings a failed or impossible run names as its likely cause: those
// at or near an end of their editor's range, measured relative to the range
// (in ratios where it spans orders of magnitude), nearest first.
#include "sim/table/settings_at_limits.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/spec_slots.h"
#include "support/temp_folder.h"

namespace vm {
namespace {

namespace fs = std::filesystem;

class SettingsAtLimitsTest : public ::testing::Test {
 protected:
  SettingsAtLimitsTest() {
    // The short block's and the calculation conditions' limits: a bore of
    // 1.5 to 8 in, 1 to 16 cylinders, a starting RPM of 500 to 20,000.
    fs::create_directories(home.path() / "HELP");
    for (const char* file : {"help1.txt", "help12.txt"})
      fs::copy_file(testing::ShippedDataDir() / "HELP" / file, home.path() / "HELP" / file);
  }
  std::string Named(const std::vector<std::pair<int, const char*>>& settings) {
    EngineData engine;
    for (const auto& [slot, text] : settings) engine.SpecStore[slot] = text;
    return NameSettings(SettingsAtTheirLimits(engine, false));
  }
  testing::TempProgramFolder home;
};

TEST_F(SettingsAtLimitsTest, NearAnEndRelativeToTheRange) {
  const struct {
    const char* name;
    std::vector<std::pair<int, const char*>> settings;
    std::string named;
  } cases[] = {
      {"a bore at its least", {{slot::Bore, "1.5"}}, "Bore, in (1.5) in the Short Block Menu"},
      {"a bore a hundredth of the range in",
       {{slot::Bore, "1.565"}},
       "Bore, in (1.565) in the Short Block Menu"},
      {"a bore of 2 in, a thirteenth in", {{slot::Bore, "2"}}, ""},
      {"a bore beyond its greatest", {{slot::Bore, "9"}}, "Bore, in (9) in the Short Block Menu"},
      // Measured in ratios: 1000 is half of 500's way to 2000, far from 500.
      {"a starting RPM of 1000", {{slot::StartRpm, "1000"}}, ""},
      {"a starting RPM of 19,000",
       {{slot::StartRpm, "19000"}},
       "Starting RPM (19000) in the Calculation Conditions Menu"},
      // The RPM steps pick where the engine is tested, not the engine.
      {"an RPM step of 2000", {{slot::RpmStep, "2000"}}, ""},
      {"the nearest three, nearest first",
       {{slot::Stroke, "1.01"},
        {slot::RodLength, "2.1"},
        {slot::Bore, "8"},
        {slot::CylinderCount, "16"}},
       "Bore, in (8) in the Short Block Menu; # of Cylinders (16) in the Short Block Menu; "
       "Stroke, in (1.01) in the Short Block Menu"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Named(c.settings), c.named);
  }
}

TEST_F(SettingsAtLimitsTest, TheCauseSentenceNamesThemAndAsksToMoveThemIn) {
  EXPECT_EQ(LikelyCauseSentence(""), "");
  EXPECT_EQ(LikelyCauseSentence(Named({{slot::Bore, "1.5"}})),
            "The likely cause is a setting at or near the end of its range: Bore, in (1.5) in the "
            "Short Block Menu.  Move it in from the end of its range and calculate again.");
}

}  // namespace
}  // namespace vm
