// Where the notes tell the user a setting is found: its window as the user
// opens it, and what tells it apart from another box of the same caption.
#include "engine/spec_menus.h"

#include <gtest/gtest.h>

#include "engine/spec_slots.h"

namespace vm {
namespace {

// A centrifugal into a Roots supercharger share captions, each in its own
// window opened by its own button; both sides of the valve-train dynamics
// share theirs, each in its side's frame. One supercharger needs no word.
TEST(SettingPlace, BoxesOfOneCaptionAreToldApartByTheirFrameOrButton) {
  EngineData engine;
  engine.SpecStore[slot::SuperchargerType] = "3";
  EXPECT_EQ(SettingPlaceOpened(engine, slot::TurboIntercoolerCfm), "Turbo/Supercharger Specs");
  engine.SpecStore[slot::SuperchargerType] = "4";
  EXPECT_EQ(SettingPlaceOpened(engine, slot::RootsIntercoolerCfm),
            "Roots Supercharger, from View Roots in Turbo/Supercharger Specs");
  EXPECT_EQ(SettingPlaceOpened(engine, slot::CentIntercoolerCfm),
            "Centrifugal Supercharger, from View Cent. in Turbo/Supercharger Specs");
  EXPECT_EQ(SettingPlaceOpened(engine, slot::IntakeValveMass),
            "Intake Valve Train Specs in Valve Train Specs, from See Specs for Dynamics in "
            "Cam/Valve Train Specs");
}

}  // namespace
}  // namespace vm
