// Which settings a failed or impossible run tries as its cause: those at or
// near an end of their editor's range, measured relative to the range (in
// ratios where it spans orders of magnitude), nearest first, and where a
// trial moves each in to.
#include "sim/table/settings_at_limits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/spec_kinds.h"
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
    std::string named;
    for (const SettingAtLimit& s : SettingsAtTheirLimits(engine, false, home.path()))
      named += (named.empty() ? "" : "; ") + s.caption + " (" + s.text + ")";
    return named;
  }
  testing::TempFolder home;
};

TEST_F(SettingsAtLimitsTest, NearAnEndRelativeToTheRange) {
  const struct {
    const char* name;
    std::vector<std::pair<int, const char*>> settings;
    std::string named;
  } cases[] = {
      {"a bore at its least", {{slot::Bore, "1.5"}}, "Bore, in (1.5)"},
      {"a bore a hundredth of the range in",
       {{slot::Bore, "1.565"}},
       "Bore, in (1.565)"},
      {"a bore of 2 in, a thirteenth in", {{slot::Bore, "2"}}, ""},
      {"a bore beyond its greatest", {{slot::Bore, "9"}}, "Bore, in (9)"},
      // Measured in ratios: 1000 is half of 500's way to 2000, far from 500.
      {"a starting RPM of 1000", {{slot::StartRpm, "1000"}}, ""},
      // The starting RPM and the steps pick where the engine is tested, not
      // the engine; the RPM for the horsepower peak only Analyze reads.
      {"a starting RPM of 500", {{slot::StartRpm, "500"}}, ""},
      {"a starting RPM of 19,000", {{slot::StartRpm, "19000"}}, ""},
      {"an RPM step of 2000", {{slot::RpmStep, "2000"}}, ""},
      {"an RPM for HP Peak of 20,000", {{slot::RecommendationRpm, "20000"}}, ""},
      {"the nearest three, nearest first",
       {{slot::Stroke, "1.01"},
        {slot::RodLength, "2.1"},
        {slot::Bore, "8"},
        {slot::CylinderCount, "16"}},
       "Bore, in (8); # of Cylinders (16); "
       "Stroke, in (1.01)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Named(c.settings), c.named);
  }
}

// A quarter of the range in from the end it stands near, measured as the
// nearness is, in three digits; a whole-number spec moves to a whole number.
TEST_F(SettingsAtLimitsTest, ATrialMovesASettingAQuarterOfItsRangeIn) {
  const struct {
    const char* name;
    float min, max;
    bool whole;
    double value, movedIn;
  } cases[] = {
      {"a bore at its least", 1.5f, 8, false, 1.5, 3.13},
      {"a bore at its greatest", 1.5f, 8, false, 8, 6.38},
      {"a rating of 100,000 cfm, in ratios", 10, 100000, false, 100000, 10000},
      {"a rating of 12 cfm, in ratios", 10, 100000, false, 12, 100},
      {"16 cylinders, whole, in ratios", 1, 16.001f, true, 16, 8},
      {"a whole 19 of 0 to 20", 0, 20.001f, true, 19, 15},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SpecHelp help;
    help.min = c.min;
    help.max = c.max;
    help.wholeNumbers = c.whole;
    EXPECT_DOUBLE_EQ(MovedIn(c.value, help), c.movedIn);
  }
  EngineData engine;
  engine.SpecStore[slot::Bore] = "1.5";
  const std::vector<SettingAtLimit> found = SettingsAtTheirLimits(engine, false, home.path());
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].movedIn, "3.13");
}

}  // namespace
}  // namespace vm

namespace vm {
namespace {

// The specs changed since the engine was opened are named as the user
// finds them: the caption of the box in quotes and the window by the
// caption it shows; the supercharger's type by its chooser; the RPMs
// tested, and a setting neither engine's run reads, not at all.
TEST(ChangedSettingsNamedTest, EachChangeIsNamedWithTheWindowItIsIn) {
  testing::TempFolder home;
  fs::create_directories(home.path() / "HELP");
  for (const char* file : {"help2.txt", "help5.txt", "help8.txt", "help12.txt"})
    fs::copy_file(testing::ShippedDataDir() / "HELP" / file, home.path() / "HELP" / file);
  EngineData opened;
  opened.SpecStore[slot::SuperchargerType] = "0";
  EngineData engine = opened;
  engine.SpecStore[slot::IntakeValveDiameter] = "2.02";
  engine.SpecStore[slot::ExhaustSystemCfm] = "15";
  engine.SpecStore[slot::SuperchargerType] = "3";
  engine.SpecStore[slot::FuelType] = " 2";
  engine.SpecStore[slot::StartRpm] = "12000";
  // The valve train's dynamics are not calculated: its mass is not read.
  engine.SpecStore[slot::IntakeValveMass] = "90";
  EXPECT_EQ(ChangedSettingsNamed(engine, opened, false, home.path()),
            (std::vector<std::string>{"'Int Valve Diameter, in' (Cylinder Head Specs)",
                                      "'Exh System CFM Rating' (Exhaust System Specs)",
                                      "the type of supercharger (Type of Supercharger)",
                                      "'Type' (Calculate Performance Conditions)"}));
  EXPECT_TRUE(ChangedSettingsNamed(opened, opened, false, home.path()).empty());
}

}  // namespace
}  // namespace vm

namespace vm {
namespace {

// An engine with each supercharger's menu read in turn, so that every list
// of every menu is read by one of them.
std::vector<EngineData> EnginesOfEverySupercharger() {
  std::vector<EngineData> engines;
  for (const char* type : {"0", "1", "2", "3"}) {
    EngineData engine;
    engine.SpecStore[slot::SuperchargerType] = type;
    engines.push_back(engine);
  }
  return engines;
}

bool Listed(const EngineData& engine, const EngineData& opened, int slot) {
  const std::vector<int> changed = ChangedSettingsOfTheRun(engine, opened);
  return std::find(changed.begin(), changed.end(), slot) != changed.end();
}

// A list left unchosen is stored by an editor's OK as -1 where the file
// held nothing: no change the user made, in every list of every menu, on
// either side. A choice made, or one taken back to none, is a change.
TEST(ChangedSettingsOfTheRunTest, AListLeftUnchosenIsTheSameWhicheverTextHoldsIt) {
  int listsRead = 0;
  const std::vector<std::pair<const char*, const char*>> none = {
      {"", "-1"}, {"-1", ""}, {"", " -1"}, {"  ", "-1"}, {" -1", "-1.0"}};
  const std::vector<std::pair<const char*, const char*>> chosen = {
      {"", " 0"}, {"", " 2"}, {"-1", " 0"}, {" 1", "-1"}, {" 1", ""}, {" 0", " 1"}};
  for (const EngineData& base : EnginesOfEverySupercharger()) {
    for (int slot = 0; slot < kSpecKindSlotCount; ++slot) {
      if (SpecKinds[slot] != kKindChoiceList || slot == slot::SuperchargerType) continue;
      EngineData opened = base, engine = base;
      engine.SpecStore[slot] = " 1";
      if (!Listed(engine, opened, slot)) continue;  // a list this engine's run never reads
      ++listsRead;
      for (const auto& [was, now] : none) {
        opened.SpecStore[slot] = was;
        engine.SpecStore[slot] = now;
        EXPECT_FALSE(Listed(engine, opened, slot))
            << "slot " << slot << ": '" << was << "' then '" << now << "'";
      }
      for (const auto& [was, now] : chosen) {
        opened.SpecStore[slot] = was;
        engine.SpecStore[slot] = now;
        EXPECT_TRUE(Listed(engine, opened, slot))
            << "slot " << slot << ": '" << was << "' then '" << now << "'";
      }
    }
  }
  // Every list the runs read, of the four kinds of engine.
  EXPECT_GE(listsRead, 40);
}

// A number is the number the run reads, in whatever form an editor stored
// it; another number is a change, and a text that is no number (a cam
// file's name) is compared as it is written.
TEST(ChangedSettingsOfTheRunTest, ANumberIsTheSameInEveryFormOfIt) {
  const struct {
    int slot;
    const char* was;
    const char* now;
    bool same;
  } cases[] = {
      {slot::IntakeLobeLift, ".340", ".34", true},
      {slot::IntakeLobeLift, "0.3400", ".34", true},
      {slot::IntakeLobeLift, " .34 ", ".34", true},
      {slot::ExhaustSystemCfm, "1.800", "1.8", true},
      {slot::ExhaustSystemCfm, "1e3", "1000", true},
      {slot::IntakeRunnerTaper, "", "0", true},
      {slot::IntakeRunnerTaper, "0", "", true},
      {slot::IntakeRunnerTaper, "0.0", " 0", true},
      {slot::IntakeLobeLift, ".340", ".341", false},
      {slot::ExhaustSystemCfm, "1000", "100", false},
      {slot::IntakeRunnerTaper, "", "1", false},
      {slot::IntakeRunnerTaper, "-1", "", false},
      {slot::IntakeCamFile, "", "A.CAM", false},
      {slot::IntakeCamFile, "A.CAM", "B.CAM", false},
      {slot::IntakeCamFile, "A.CAM", "0", false},
      {slot::IntakeCamFile, "A.CAM", " A.CAM", true},
  };
  for (const auto& c : cases) {
    EngineData opened, engine;
    opened.SpecStore[slot::IntakeRunnerDesign] = engine.SpecStore[slot::IntakeRunnerDesign] = "1";
    opened.SpecStore[c.slot] = c.was;
    engine.SpecStore[c.slot] = c.now;
    EXPECT_EQ(Listed(engine, opened, c.slot), !c.same)
        << "slot " << c.slot << ": '" << c.was << "' then '" << c.now << "'";
  }
  // The gross valve lifts only show lobe lift times rocker ratio, written
  // anew by the cam window's OK: the run reads the two it comes from.
  for (const int gross : {slot::IntakeValveLift, slot::ExhaustValveLift}) {
    EngineData opened, engine;
    opened.SpecStore[gross] = ".654";
    engine.SpecStore[gross] = ".655";
    EXPECT_FALSE(Listed(engine, opened, gross)) << "slot " << gross;
  }
  EngineData opened, engine;
  opened.SpecStore[slot::IntakeRockerRatio] = "1.70";
  engine.SpecStore[slot::IntakeRockerRatio] = "1.72";
  EXPECT_TRUE(Listed(engine, opened, slot::IntakeRockerRatio));
}

}  // namespace
}  // namespace vm
