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
  engine.SpecStore[slot::SuperchargerType] = "4";
  EXPECT_EQ(SettingPlaceOpened(engine, slot::RootsIntercoolerCfm),
            "Roots Supercharger Specs, from View Roots in Type of Supercharger, from "
            "Turbo/Supercharger Specs");
  EXPECT_EQ(SettingPlaceOpened(engine, slot::CentIntercoolerCfm),
            "Centrifugal Supercharger Specs, from View Cent. in Type of Supercharger, from "
            "Turbo/Supercharger Specs");
  EXPECT_EQ(SettingPlaceOpened(engine, slot::IntakeValveMass),
            "Intake Valve Train Specs in Valve Train Dynamics Specs, from See Specs for Dynamics in "
            "Cam/Valve Train Specs");
}

// A window opened from another is named with the road to it, window by
// window, back to the main window's button.
TEST(SettingPlace, ASubWindowIsNamedByTheRoadTheUserTakes) {
  EngineData engine;
  engine.SpecStore[slot::SuperchargerType] = "3";
  EXPECT_EQ(SettingPlaceOpened(engine, slot::WastegateLimit),
            "Turbocharger Specs, from View Specs in Type of Supercharger, from "
            "Turbo/Supercharger Specs");
  engine.SpecStore[slot::SuperchargerType] = "1";
  EXPECT_EQ(SettingPlaceOpened(engine, slot::RootsIntercoolerCfm),
            "Roots Supercharger Specs, from View Specs in Type of Supercharger, from "
            "Turbo/Supercharger Specs");
  EXPECT_EQ(SettingPlaceOpened(engine, slot::InjectorRating),
            "Fuel Delivery Specs, from See Specs in Intake System Specs");
  EXPECT_EQ(SettingPlaceOpened(engine, slot::ExhaustSystemCfm), "Exhaust System Specs");
  EXPECT_EQ(SpecWindowOpened(kSparkCurve),
            "Spedified Spark Curve, from See Specs in Calculate Performance Conditions, from "
            "Calculate Performance");
  EXPECT_EQ(SpecWindowOpened(kNitrousOxide),
            "Nitros Oxide Specs, from See Nitrous Specs in Calculate Performance Conditions, from "
            "Calculate Performance");
  EXPECT_EQ(SpecWindowOpened(7), "");
}

}  // namespace
}  // namespace vm
