// The current engine and the example library: every file in the current
// layout, complete, and each engine a consistent build whose choices lie in
// their lists and whose components are the library files it names.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/engine_data.h"
#include "platform/number_forms.h"
#include "shipped_file_reader.h"
#include "support/temp_folder.h"

namespace vm::testing {
namespace {

namespace fs = std::filesystem;

// The current engine comes first, then whatever the example folder holds, in the order the file
// system gives. A missing example folder makes the directory iterator throw, so the test using it
// fails rather than running on one file.
std::vector<fs::path> TotalEngineFiles() {
  std::vector<fs::path> files = {ShippedDataDir() / "CURENGPR.QRV"};
  for (const auto& entry : fs::directory_iterator(ShippedDataDir() / ExampleFolder(0))) {
    files.push_back(entry.path());
  }
  return files;
}

// The component numbers of the nine names of a total engine file.
constexpr int kNamedComponents[9] = {0, 1, 2, 3, 5, 6, 9, 10, 11};

// Slots of a component file, in file order, before its comment block.
std::vector<int> ComponentSlots(int component) {
  // Ranges are half open: a component takes its slots from its own section start up to, not
  // including, the next start. Cases 3 and 6 run over neighbouring sections (3 and 4; 6, 7 and 8)
  // because one component file holds them together.
  std::vector<int> slots;
  auto add = [&](int from, int to) {
    for (int s = from; s < to; ++s) slots.push_back(s);
  };
  switch (component) {
    case 3: add(SectionStart[3], SectionStart[5]); break;  // intake, then fuel delivery
    case 6: add(SectionStart[6], SectionStart[9]); break;  // cam, then dynamics
    default: add(SectionStart[component], SectionStart[component + 1]); break;
  }
  return slots;
}

// Only the head file carries a flow table after its slots: 2 sides x 8 rows x 2 lines (lift and
// flow) = 32.
std::size_t AddedLines(int component) { return component == 2 ? 32 : 0; }

// An engine file with its path, which the tests put in their traces. Number does not check the
// slot index, so it relies on the 337 slots the layout test asks for.
struct LoadedEngine {
  fs::path path;
  TotalEngineFile file;
  double Number(int slot) const { return LeadingNumber(file.slots[slot]); }
};

// Files that cannot be read or split are left out here without a word; the layout test goes
// through the same paths and is the one that fails on them.
std::vector<LoadedEngine> LoadEngines() {
  std::vector<LoadedEngine> engines;
  for (const auto& path : TotalEngineFiles()) {
    auto raw = ReadShippedFile(path);
    if (!raw) continue;
    auto split = SplitTotalEngine(raw->lines);
    if (split) engines.push_back({path, *split});
  }
  return engines;
}

TEST(ShippedEngines, EveryTotalEngineFileHasTheCurrentLayout) {
  auto paths = TotalEngineFiles();
  // The current engine and at least six examples.
  EXPECT_GE(paths.size(), 7u);
  for (const auto& path : paths) {
    SCOPED_TRACE(path.string());
    auto raw = ReadShippedFile(path);
    ASSERT_TRUE(raw);
    EXPECT_TRUE(raw->crlf_only);
    auto file = SplitTotalEngine(raw->lines);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->signature, "VMPRO-QRV-En3.30");
    for (const auto& name : file->names) EXPECT_FALSE(name.empty());
    // The seven lines after the last comment block are slots 330 to 336, so 330 fixed slots + 7
    // give the 337 expected next.
    EXPECT_EQ(file->tail_lines, 7u);
    EXPECT_EQ(file->slots.size(), 337u);
    // Per side: three header lines, eight rising lifts, eight flows.
    for (int side = 0; side < 2; ++side) {
      // Starting from 0 also makes the first lift be above zero, and the strict comparison refuses
      // two equal lifts.
      double last_lift = 0;
      for (int row = 0; row < 8; ++row) {
        double lift = LeadingNumber(file->flow[19 * side + 3 + row]);
        double flow = LeadingNumber(file->flow[19 * side + 11 + row]);
        EXPECT_GT(lift, last_lift);
        EXPECT_GT(flow, 0);
        last_lift = lift;
      }
    }
  }
}

TEST(ShippedEngines, CurrentEngineIsTheStreetSmallBlock) {
  auto raw = ReadShippedFile(ShippedDataDir() / "CURENGPR.QRV");
  ASSERT_TRUE(raw);
  auto file = SplitTotalEngine(raw->lines);
  ASSERT_TRUE(file);
  // These specs are compared as text, so their decimals count too; the ones read through
  // LeadingNumber may be written in any form with the same value.
  EXPECT_EQ(file->slots[slot::Bore], "4.000");
  EXPECT_EQ(file->slots[slot::Stroke], "3.480");
  EXPECT_EQ(file->slots[slot::RodLength], "5.700");
  EXPECT_EQ(file->slots[slot::CylinderCount], "8");
  EXPECT_EQ(LeadingNumber(file->slots[slot::CompressionRatio]), 10);
  EXPECT_EQ(LeadingNumber(file->slots[slot::StartRpm]), 2500);
  EXPECT_EQ(LeadingNumber(file->slots[slot::RpmStep]), 500);
  // The step count is the number of points, not of gaps: 2500 + (9 - 1) x 500 = 6500, so nine
  // points are needed.
  EXPECT_EQ(LeadingNumber(file->slots[slot::StartRpm]) +
                (LeadingNumber(file->slots[slot::RpmStepCount]) - 1) *
                    LeadingNumber(file->slots[slot::RpmStep]),
            6500);
  EXPECT_EQ(file->slots[slot::SuperchargerType], "0");
}

TEST(ShippedEngines, ComponentFilesHaveTheirLayout) {
  // Component 0 is left out because a total engine file has a different layout, checked in the
  // test above.
  for (int component : {1, 2, 3, 5, 6, 9, 10, 11}) {
    int count = 0;
    for (const auto& entry : fs::directory_iterator(ShippedDataDir() / ExampleFolder(component))) {
      SCOPED_TRACE(entry.path().string());
      ++count;
      auto raw = ReadShippedFile(entry.path());
      ASSERT_TRUE(raw);
      EXPECT_TRUE(raw->crlf_only);
      ASSERT_FALSE(raw->lines.empty());
      EXPECT_EQ(raw->lines[0], "VMPRO-QRV-" + KindLetters(component) + "3.30");
      // Index of the first comment line: the signature, then the slots, then the head file's flow
      // lines. One slot too many or too few in SectionStart would shift it.
      std::size_t body = 1 + ComponentSlots(component).size() + AddedLines(component);
      auto comment = ReadCommentBlocks(raw->lines, body, 1);
      EXPECT_TRUE(comment.complete);
      // The single comment block must end exactly at the end of the file, so an extra line after
      // it fails even when the block itself is complete.
      EXPECT_EQ(comment.next_line, raw->lines.size());
    }
    EXPECT_GE(count, 2) << ExampleFolder(component);
  }
}

TEST(ShippedEngines, NamedComponentsAreTheLibraryFilesWithTheSameSpecs) {
  for (const auto& engine : LoadEngines()) {
    SCOPED_TRACE(engine.path.string());
    // Starts at 1 because name 0 belongs to the total engine itself, not to a component file.
    for (int n = 1; n < 9; ++n) {
      int component = kNamedComponents[n];
      const std::string& name = engine.file.names[n];
      // "Untitled" stands for a component without a library file, so there is nothing to compare.
      if (name == "Untitled") continue;
      auto raw = ReadShippedFile(ShippedDataDir() / ExampleFolder(component) / name);
      ASSERT_TRUE(raw) << name;
      auto slots = ComponentSlots(component);
      for (std::size_t i = 0; i < slots.size(); ++i) {
        EXPECT_EQ(raw->lines[1 + i], engine.file.slots[slots[i]]) << name << " slot " << slots[i];
      }
      if (component == 2) {
        for (int side = 0; side < 2; ++side) {
          for (int row = 0; row < 8; ++row) {
            std::size_t at = 1 + slots.size() + 16 * side + 2 * row;
            EXPECT_EQ(raw->lines[at], engine.file.flow[19 * side + 3 + row]);
            EXPECT_EQ(raw->lines[at + 1], engine.file.flow[19 * side + 11 + row]);
          }
        }
      }
    }
    // The supercharger named is the one the supercharger type selects.
    int type = static_cast<int>(engine.Number(slot::SuperchargerType));
    // Names 6, 7 and 8 are components 9, 10 and 11. Each check works both ways: the selected type
    // must have a name and the others must not, so type 0 needs all three "Untitled".
    EXPECT_EQ(engine.file.names[6] != "Untitled", type == 1);
    EXPECT_EQ(engine.file.names[7] != "Untitled", type == 2);
    EXPECT_EQ(engine.file.names[8] != "Untitled", type == 3);
  }
}

// Choice slots and the list each one's position indexes.
std::map<int, std::string> ChoiceSlotLists() {
  const std::pair<int, std::vector<int>> lists[] = {
      {1, {3, 5, 7, 8, 9, 10, 12}}, {2, {0, 7, 8, 14, 15}}, {3, {1, 5, 6, 8}},
      {4, {3, 5, 10, 12}},          {5, {0}},               {6, {8, 10, 21, 23, 28}},
      {8, {0, 7}},                  {9, {1, 2, 4, 5, 7, 8}}, {10, {6, 8, 10, 11}},
      {11, {4, 10, 12, 14, 15}},    {12, {0, 5, 7, 12, 14}}, {14, {0}},
      {15, {0, 2, 4, 6}},
  };
  std::map<int, std::string> slots;
  for (const auto& [menu, items] : lists) {
    for (int item : items) {
      // The section number is also the menu number in the list's file name: item 12 of section 12
      // gives slot SectionStart[12] + 12 and the list CMB12-12.
      slots[SectionStart[menu] + item] = "CMB" + std::to_string(menu) + "-" + std::to_string(item);
    }
  }
  return slots;
}

TEST(ShippedEngines, ChoicePositionsLieInTheirLists) {
  auto choice_slots = ChoiceSlotLists();
  for (const auto& engine : LoadEngines()) {
    SCOPED_TRACE(engine.path.string());
    for (const auto& [slot, list] : choice_slots) {
      const std::string& text = engine.file.slots[slot];
      // A blank or "-1" means no choice was made, so there is no position to check.
      if (text.empty() || text == "-1") continue;
      auto raw = ReadShippedFile(ShippedDataDir() / "COMBO" / list);
      ASSERT_TRUE(raw);
      double position = LeadingNumber(text);
      EXPECT_GE(position, 0) << "slot " << slot;
      // The closing "-9999" line is not a choice: a list of 4 lines has 3 choices and allows
      // positions 0 to 2.
      EXPECT_LT(position, static_cast<double>(raw->lines.size() - 1)) << "slot " << slot;
    }
  }
}

TEST(ShippedEngines, EachEngineIsAConsistentBuildTheInputCheckPasses) {
  for (const auto& engine : LoadEngines()) {
    SCOPED_TRACE(engine.path.string());
    const auto& e = engine;
    // Rod clearly longer than the stroke; valves fit the bore.
    EXPECT_GT(e.Number(slot::RodLength), 1.02 * e.Number(slot::Stroke));
    double bore = e.Number(slot::Bore);
    EXPECT_LT(e.Number(slot::IntakeValveDiameter) + e.Number(slot::ExhaustValveDiameter),
              1.02 * bore);
    // Cam events agree with duration and centerline, separation and advance.
    double icl = e.Number(slot::IntakeCenterline), idur = e.Number(slot::IntakeDuration);
    double ecl = e.Number(slot::ExhaustCenterline), edur = e.Number(slot::ExhaustDuration);
    // With an intake duration of 280 and centerline of 106, the valve opens at 140 - 106 = 34 and
    // closes at 140 + 106 - 180 = 66. The comparison allows only floating point rounding, so a
    // file must hold the exact results, not shortened ones.
    EXPECT_DOUBLE_EQ(e.Number(slot::IntakeOpenPoint), idur / 2 - icl);
    EXPECT_DOUBLE_EQ(e.Number(slot::IntakeClosePoint), idur / 2 + icl - 180);
    EXPECT_DOUBLE_EQ(e.Number(slot::ExhaustOpenPoint), edur / 2 + ecl - 180);
    EXPECT_DOUBLE_EQ(e.Number(slot::ExhaustClosePoint), edur / 2 - ecl);
    EXPECT_DOUBLE_EQ(e.Number(slot::LobeSeparation), (icl + ecl) / 2);
    // Half the distance between the centerlines, without a sign: 106 and 114 give a separation of
    // 110 and an advance of 4.
    EXPECT_DOUBLE_EQ(e.Number(slot::CamAdvance), std::abs(ecl - icl) / 2);
    // The tolerance leaves room for lifts written with few decimals, as the product of lobe lift
    // and rocker ratio may have more.
    EXPECT_NEAR(e.Number(slot::IntakeValveLift),
                e.Number(slot::IntakeLobeLift) * e.Number(slot::IntakeRockerRatio), 0.0015);
    EXPECT_NEAR(e.Number(slot::ExhaustValveLift),
                e.Number(slot::ExhaustLobeLift) * e.Number(slot::ExhaustRockerRatio), 0.0015);
    // The RPM range fits the results table (at most 20 points).
    double points = e.Number(slot::RpmStepCount);
    EXPECT_TRUE(points >= 1 && points <= 20);
    EXPECT_GT(e.Number(slot::StartRpm), 0);
    EXPECT_GT(e.Number(slot::RpmStep), 0);
    // Flow tables in use need their test pressures.
    EXPECT_NE(e.Number(slot::IntakeFlowTestPressure), 0);
    EXPECT_NE(e.Number(slot::ExhaustFlowTestPressure), 0);
    // No nitrous and no chain run by default: a plain single calculation.
    EXPECT_EQ(e.file.slots[slot::NitrousOff], "1");
    EXPECT_EQ(e.file.slots[slot::ChainOff], "1");
    // Injected manifold types carry injector specs, carburetted ones venturis.
    int manifold = static_cast<int>(e.Number(slot::ManifoldType));
    bool injected = manifold == 3 || manifold == 4 || manifold == 6 || manifold == 7;
    // With the fuel calculation off, neither injector nor venturi specs are asked for.
    if (e.file.slots[slot::FuelCalcOff] != "1") {
      if (injected) {
        EXPECT_GT(e.Number(slot::InjectorRating), 0);
        EXPECT_GT(e.Number(slot::InjectorCount), 0);
      } else {
        EXPECT_GT(e.Number(slot::PrimaryVenturiDiameter), 0);
        EXPECT_GT(e.Number(slot::VenturiDischargeCoef), 0);
      }
    }
    // Diesel fuels need diesel rings, skirt, bearings and compression.
    if (e.Number(slot::FuelType) >= 12) {
      EXPECT_EQ(e.Number(slot::PistonRings), 6);
      EXPECT_EQ(e.Number(slot::PistonSkirt), 3);
      EXPECT_GE(e.Number(slot::BearingSize), 1.5);
      EXPECT_GE(e.Number(slot::CompressionRatio), 15.5);
    }
  }
}

}  // namespace
}  // namespace vm::testing
