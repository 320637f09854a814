// The See-Engine options: the RPM list from the results grid, applying the
// choices, the head-angle file and a typical head written into the head.
#include "seeengine/watch_options.h"

#include <gtest/gtest.h>

#include "engine/engine_data.h"
#include "engine/shell_state.h"
#include "engine/spec_slots.h"
#include "seeengine/watch_boxes.h"
#include "settings/config_data.h"
#include "sim/table/results_grid.h"
#include "support/temp_folder.h"

namespace vm::testing {
namespace {

// The RPM texts stand at indexes 1 to 3 and index 0 stays empty, so entry i of the choice list
// comes from cell i + 1: choice 2 means "6000".
ResultsGrid ThreeRpms() {
  ResultsGrid grid(60, 4);
  grid.SetText(0, 1, "3000");
  grid.SetText(0, 2, "4500");
  grid.SetText(0, 3, "6000");
  return grid;
}

TEST(WatchRpmChoices, ListsTheGridsRpmsWithTheWatchedOneSelected) {
  const ResultsGrid grid = ThreeRpms();
  // The watched RPM carries a leading blank, as a number turned into text would, and must still
  // match the grid's "4500".
  const WatchRpmList list = WatchRpmChoices(grid, 3, " 4500");
  EXPECT_EQ(list.rpms, (std::vector<std::string>{"3000", "4500", "6000"}));
  EXPECT_EQ(list.selected, 1);
  // An RPM the grid lacks gives -1, the same value that ApplyWatchOptions takes as "no RPM
  // chosen".
  EXPECT_EQ(WatchRpmChoices(grid, 3, " 5000").selected, -1);
}

// Holds everything ApplyWatchOptions may change, starting from the defaults. A second Apply on the
// same object starts from what the first one left, which the RPM test relies on.
struct Applied {
  ShellState shell;
  ConfigData config;
  EngineData engine;
  std::string message;
  bool Apply(const WatchOptionChoices& c, const std::vector<std::string>& heads, bool metric) {
    return ApplyWatchOptions(c, ThreeRpms(), heads, metric, shell, config, engine, message);
  }
};

TEST(ApplyWatchOptions, ChoosingAnRpmAndTheDisplayChoicesSetsThem) {
  Applied a;
  a.shell.CycleRpm = 4500;
  WatchOptionChoices c;
  c.rpm = 2;
  c.graph = 3;
  c.emphasis = 1;
  c.thickLines = 1;
  EXPECT_TRUE(a.Apply(c, {}, false));
  EXPECT_EQ(a.shell.CycleRpm, 6000);
  EXPECT_EQ(a.config.PistonWatchGraph, 3);
  EXPECT_EQ(a.config.PistonWatchEmphasis, 1);
  EXPECT_EQ(a.config.PistonWatchThickLines, 1);
  // No head was chosen, so display choices alone must not mark the head as edited.
  EXPECT_EQ(a.engine.ChangedFlags[kHead], 0);
  // Nothing chosen in the RPM list keeps the RPM.
  c.rpm = -1;
  EXPECT_TRUE(a.Apply(c, {}, false));
  EXPECT_EQ(a.shell.CycleRpm, 6000);
}

// The distances are the exact texts expected in the store. The head line itself is in inches in
// both cases.
struct HeadCase {
  bool metric;
  const char* intakeDistance;
  const char* exhaustDistance;
};

class TypicalHeadTest : public ::testing::TestWithParam<HeadCase> {};

TEST_P(TypicalHeadTest, WritesTheAnglesAndDistancesAndMarksTheHeadChanged) {
  const HeadCase& h = GetParam();
  Applied a;
  // The head line holds no deck clearance, so this value must come through untouched.
  a.engine.SpecStore[slot::DeckHeightClearance] = ".025";
  WatchOptionChoices c;
  c.head = 1;
  // Choice 1 is the second line. Inside the parentheses stand intake angle/distance, a blank, then
  // exhaust angle/distance.
  ASSERT_TRUE(a.Apply(c, {"Other (20/.1 20/.1)", "X (23/.05 16/.08)"}, h.metric));
  const auto& s = a.engine.SpecStore;
  EXPECT_EQ(s[slot::ValveAnglesMarker], "Angles set");
  EXPECT_EQ(s[slot::IntakeValveAngle], "23");
  // The line gives no cant angle, so both cant angles are written as "0" instead of keeping an
  // earlier value.
  EXPECT_EQ(s[slot::IntakeValveCantAngle], "0");
  EXPECT_EQ(s[slot::IntakeValveDeckDistance], h.intakeDistance);
  EXPECT_EQ(s[slot::ExhaustValveAngle], "16");
  EXPECT_EQ(s[slot::ExhaustValveCantAngle], "0");
  EXPECT_EQ(s[slot::ExhaustValveDeckDistance], h.exhaustDistance);
  EXPECT_EQ(s[slot::DeckHeightClearance], ".025");
  EXPECT_EQ(a.engine.ChangedFlags[kHead], 1);
  EXPECT_EQ(a.engine.ChangedFlags[kTotalEngine], 1);
}

// Metric distances are the inch values times 25.4: .05 becomes 1.27 and .08 becomes 2.032. The
// angles are the same in both modes.
INSTANTIATE_TEST_SUITE_P(Units, TypicalHeadTest,
                         ::testing::Values(HeadCase{false, ".05", ".08"},
                                           HeadCase{true, "1.27", "2.032"}));

TEST(ApplyWatchOptions, AHeadLineOfAnotherFormIsRefusedAndNothingChanges) {
  // Each line breaks the form in one way: a missing parenthesis or slash, a slash for the blank,
  // text, nan or infinity, a huge distance, a negative or an empty angle.
  for (const char* line : {"No parentheses 23/.05 16/.08", "X (23.05 16/.08)", "X (23/.05/16/.08)",
                           "X (23/.05 16.08)", "X (23/.05 16/.08", "X (abc/.05 16/.08)",
                           "X (23/nan 16/.08)", "X (23/.05 inf/.08)", "X (23/.05 16/1e30)",
                           "X (-5/.05 16/.08)", "X (/.05 16/.08)"}) {
    Applied a;
    a.shell.CycleRpm = 4500;
    WatchOptionChoices c;
    // Valid RPM and graph choices go along with the bad head. They must stay unapplied too, so the
    // head line has to be checked before anything is written.
    c.rpm = 0;
    c.graph = 2;
    c.head = 0;
    EXPECT_FALSE(a.Apply(c, {line}, false)) << line;
    EXPECT_NE(a.message.find(line), std::string::npos) << a.message;
    EXPECT_EQ(a.shell.CycleRpm, 4500);
    EXPECT_EQ(a.config.PistonWatchGraph, 0);
    EXPECT_EQ(a.engine.SpecStore[slot::ValveAnglesMarker], "");
    EXPECT_EQ(a.engine.ChangedFlags[kHead], 0);
  }
}

TEST(HeadAngleFile, ListsTheLinesAboveTheClosingLineAndAtMostAHundred) {
  TempFolder dir;
  const auto path = dir.Write("headangl", "A (1/.1 2/.2)\r\nB (3/.3 4/.4)\r\n-9999\r\n");
  EXPECT_EQ(ReadHeadAngleFile(path), (std::vector<std::string>{"A (1/.1 2/.2)", "B (3/.3 4/.4)"}));
  std::string many;
  // These 120 lines have no closing line, so only the limit of 100 ends the list.
  for (int i = 0; i < 120; ++i) many += "H (10/.1 10/.1)\r\n";
  EXPECT_EQ(ReadHeadAngleFile(dir.Write("many", many)).size(), 100u);
  EXPECT_TRUE(ReadHeadAngleFile(dir.path() / "missing").empty());
}

TEST(HeadAngleFile, EveryShippedHeadAppliesWithinTheBoxLimits) {
  const auto heads = ReadHeadAngleFile(ShippedDataDir() / "COMBO" / "headangl");
  ASSERT_GE(heads.size(), 12u);
  ASSERT_LE(heads.size(), 20u);
  const WatchBoxLimits limits = WatchBoxLimitsFor(1);
  for (size_t i = 0; i < heads.size(); ++i) {
    // A fresh set for each head, so a value left by the previous head cannot hide one that was not
    // written.
    Applied a;
    WatchOptionChoices c;
    c.head = static_cast<int>(i);
    ASSERT_TRUE(a.Apply(c, heads, false)) << a.message;
    const auto& s = a.engine.SpecStore;
    // Pairs each entry box with the slot its value is stored in, so the box's own check judges
    // what the head line wrote.
    const std::pair<int, int> boxes[] = {{kBoxIntakeAngle, slot::IntakeValveAngle},
                                         {kBoxIntakeToHead, slot::IntakeValveDeckDistance},
                                         {kBoxExhaustAngle, slot::ExhaustValveAngle},
                                         {kBoxExhaustToHead, slot::ExhaustValveDeckDistance}};
    for (auto [box, item] : boxes) {
      EXPECT_EQ(CheckWatchSpec(box, s[item], limits).outcome, WatchBoxCheck::kAccepted) << heads[i];
    }
  }
}

}  // namespace
}  // namespace vm::testing
