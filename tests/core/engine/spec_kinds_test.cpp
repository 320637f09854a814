/*
 * Spot-checks two tables indexed by spec slot: which kind of box a slot gets, and which unit
 * conversion applies to its value.
 */
#include "engine/spec_kinds.h"

#include <gtest/gtest.h>

#include "engine/engine_data.h"
#include "engine/spec_slots.h"

namespace vm {
namespace {

TEST(SpecKinds, ChoiceAndEditableSlots) {
  EXPECT_EQ(SpecKinds[slot::CamAdvance], kKindEditableChoice);
  EXPECT_EQ(SpecKinds[slot::BearingSize], kKindEditableChoice);
  EXPECT_EQ(SpecKinds[slot::RotatingInertia], kKindEditableChoice);
  // The chain slots cross over: Spec1 and Steps2 are lists, while Steps1 and Spec2 are text boxes,
  // so the kind can't be inferred from the name.
  EXPECT_EQ(SpecKinds[slot::ChainSpec1], kKindChoiceList);
  EXPECT_EQ(SpecKinds[slot::ChainSteps2], kKindChoiceList);
  EXPECT_EQ(SpecKinds[slot::ChainSteps1], kKindTextBox);
  EXPECT_EQ(SpecKinds[slot::ChainSpec2], kKindTextBox);
  EXPECT_EQ(SpecKinds[235], kKindChoiceList);  // second-stage turbine efficiency
  EXPECT_EQ(SpecKinds[slot::Bore], kKindTextBox);
  for (int s = 321; s <= 325; ++s)
    EXPECT_EQ(SpecKinds[static_cast<std::size_t>(s)], kKindChoiceList);
}

TEST(SpecUnitKinds, OnlyDimensionsConvert) {
  EXPECT_EQ(SpecUnitKinds[slot::Bore], kUnitLength);
  EXPECT_EQ(SpecUnitKinds[slot::PlenumVolume], kUnitVolume);
  EXPECT_EQ(SpecUnitKinds[slot::CarbArea], kUnitArea);
  EXPECT_EQ(SpecUnitKinds[slot::TurboNozzleDiameter], kUnitLength);
  EXPECT_EQ(SpecUnitKinds[236], kUnitLength);
  // Deck distances, valve masses and See-Engine defaults stay as they are.
  EXPECT_EQ(SpecUnitKinds[slot::IntakeValveDeckDistance], kUnitNone);
  EXPECT_EQ(SpecUnitKinds[slot::HeadGasketThickness], kUnitNone);
  EXPECT_EQ(SpecUnitKinds[slot::IntakeValveMass], kUnitNone);
  EXPECT_EQ(SpecUnitKinds[slot::DefaultGasketThickness], kUnitNone);
  // Counting the whole table catches a unit given to a slot not named above. Each comparison adds
  // 1 or 0, so making another slot convertible means raising the 32 as well.
  int dimensions = 0;
  for (int u : SpecUnitKinds) dimensions += u != kUnitNone;
  EXPECT_EQ(dimensions, 32);
}

}  // namespace
}  // namespace vm
