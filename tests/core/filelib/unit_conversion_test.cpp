/*
 * Checks how an engine's dimension strings are rewritten in place when its file and the program
 * use different units. The first argument picks the direction, 1 to millimeters and 0 to inches,
 * and the fourth picks whose slots are touched. A scripted prompter collects the notices, which
 * the first test reads back.
 */
#include "filelib/unit_conversion.h"

#include <gtest/gtest.h>

#include "engine/spec_slots.h"
#include "platform/scripted_prompter.h"

namespace vm {
namespace {

TEST(ConvertFileDimensions, MasksByDirection) {
  ScriptedPrompter prompter;
  ScopedPrompter scoped(prompter);
  EngineData e;
  e.SpecStore[slot::Bore] = "4";
  e.SpecStore[slot::Stroke] = "0.5";
  e.SpecStore[slot::RodLength] = "10";
  e.SpecStore[slot::CarbArea] = "2";
  e.SpecStore[slot::PlenumVolume] = "";
  e.SpecStore[slot::CylinderCount] = "8 cyl";
  ConvertFileDimensions(1, 0, "C:\\ENGINES\\V8.ENG", 0, e);
  // Lengths are multiplied by 25.4 and areas by its square, to one decimal: 2 gives 12.9032, kept
  // as 12.9. A whole result keeps its point, and an empty string becomes a lone point.
  EXPECT_EQ(e.SpecStore[slot::Bore], "101.6");
  EXPECT_EQ(e.SpecStore[slot::Stroke], "12.7");
  EXPECT_EQ(e.SpecStore[slot::RodLength], "254.");
  EXPECT_EQ(e.SpecStore[slot::CarbArea], "12.9");
  EXPECT_EQ(e.SpecStore[slot::PlenumVolume], ".");
  EXPECT_EQ(e.SpecStore[slot::CylinderCount], "8 cyl");
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_EQ(prompter.shown[0].text,
            "This file:\r\r    V8.ENG\r\rWas saved with Inches dimensions but the program is set to "
            "Millimeters dimensions in the Preferences menu.  All the dimensions in this file "
            "will be converted to Millimeters.");

  // Bore still holds 101.6 from the first call. Inches keep three decimals: 50 / 25.4 = 1.9685
  // gives 1.969.
  e.SpecStore[slot::Stroke] = "50";
  ConvertFileDimensions(0, 0, "V8.ENG", 0, e);
  EXPECT_EQ(e.SpecStore[slot::Bore], "4.");
  EXPECT_EQ(e.SpecStore[slot::Stroke], "1.969");
  EXPECT_NE(prompter.shown[1].text.find("    V8.ENG\r\rWas saved with Millimeters"), std::string::npos);
}

TEST(ConvertFileDimensions, SlotRangeFollowsTheComponentsFile) {
  ScriptedPrompter prompter;
  ScopedPrompter scoped(prompter);
  EngineData e;
  // With 1 everywhere, 25.4 marks a converted length; refilling before each call keeps earlier
  // conversions out of the next check.
  for (auto& s : e.SpecStore) s = "1";
  ConvertFileDimensions(1, 0, "INTAKE", 3, e);
  EXPECT_EQ(e.SpecStore[slot::IntakeRunnerDiameter], "25.4");
  EXPECT_EQ(e.SpecStore[slot::PrimaryVenturiDiameter], "25.4");  // fuel delivery rides along
  EXPECT_EQ(e.SpecStore[slot::Bore], "1");
  EXPECT_EQ(e.SpecStore[slot::HeaderPrimaryDiameter], "1");

  for (auto& s : e.SpecStore) s = "1";
  ConvertFileDimensions(1, 0, "CAM", 6, e);
  EXPECT_EQ(e.SpecStore[slot::ExhaustDesignLash], "25.4");
  EXPECT_EQ(e.SpecStore[slot::SuperchargerType], "1");
  EXPECT_EQ(e.SpecStore[slot::IntakeRunnerDiameter], "1");

  for (auto& s : e.SpecStore) s = "1";
  ConvertFileDimensions(1, 0, "ENGINE", 0, e);
  EXPECT_EQ(e.SpecStore[236], "25.4");
  // Deck distances and See-Engine defaults keep their units.
  EXPECT_EQ(e.SpecStore[slot::IntakeValveDeckDistance], "1");
  for (int s = 301; s < kSpecSlotCount; ++s) EXPECT_EQ(e.SpecStore[static_cast<std::size_t>(s)], "1");

  for (auto& s : e.SpecStore) s = "1";
  // Component 7 converts no slot.
  ConvertFileDimensions(1, 0, "ALT", 7, e);
  for (const auto& s : e.SpecStore) EXPECT_EQ(s, "1");
}

}  // namespace
}  // namespace vm
