/*
 * Checks the values worked out from the engine's text specs before a run: the weather and coolant,
 * the fuel's properties, and the chamber, head and swirl parameters. Each test writes slots of the
 * spec store, calls one set-up function and compares the result with hand-written rows or
 * formulas. Weather feeds the fuel through the vapor fraction, and the fuel's kind and class feed
 * the burn parameters; here those links are passed in as plain numbers. Some calls also write
 * back, to the status, the duct meshes or the spec store.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/spec_slots.h"
#include "platform/scripted_prompter.h"
#include "sim/models/atmosphere.h"
#include "sim/models/burn/burn_params.h"
#include "sim/models/burn/fuel_props.h"
#include "sim/models/model_math.h"

namespace vm {
namespace {

TEST(Atmosphere, StandardAndSummerDays) {
  EngineData engine;
  Atmosphere a = SetAtmosphere(engine);
  // An engine with no weather set gets the standard day; 520 is 60 F on the absolute scale, with
  // 460 added.
  EXPECT_EQ(a.InletAirTemp, 520);
  EXPECT_NEAR(a.BaroPressurePsi, 29.92 / 2.036, 1e-12);
  // Dry air pressure is the barometer less the water vapor's share, 0.0365 inHg at this dew point.
  EXPECT_NEAR(a.DryAirPressurePsi, (29.92 - 0.0365) / 2.036, 1e-12);
  EXPECT_GT(a.VaporMassFraction, 0);  // a dew point of 0 F still holds some water
  EXPECT_LT(a.VaporMassFraction, 0.001);
  EXPECT_NEAR(a.AirDensity, 0.0763, 0.0001);

  engine.SpecStore[slot::WeatherMode] = "1";
  a = SetAtmosphere(engine);
  // The summer day is 77 F, plus 460.
  EXPECT_EQ(a.InletAirTemp, 537);
  EXPECT_EQ(a.DewPointUsed, 49);
  EXPECT_NEAR(VaporPressureInHg(49), 0.347, 0.001);  // steam tables 0.350
  EXPECT_NEAR(VaporPressureInHg(100), 1.928, 0.001);  // steam tables 1.935
  EXPECT_EQ(a.Elevation, 0);
}

TEST(Atmosphere, UserWeatherAtElevation) {
  EngineData engine;
  engine.SpecStore[slot::WeatherMode] = "2";
  engine.SpecStore[slot::IntakeAirTemp] = "60";
  engine.SpecStore[slot::BaroPressure] = "29.92";
  engine.SpecStore[slot::DewPoint] = "30";
  engine.SpecStore[slot::Elevation] = "5000";
  Atmosphere a = SetAtmosphere(engine);
  EXPECT_EQ(a.Elevation, 5000);
  EXPECT_EQ(a.InletAirTemp, 520);
  EXPECT_NEAR(a.BaroPressurePsi * 2.036, 24.99, 0.005);
  double pv = VaporPressureInHg(30);
  // Mass fraction of vapor from the partial pressures, weighted by the molar masses 18 for water
  // and 29 for air. The tolerance allows for the rounded 24.99.
  EXPECT_NEAR(a.VaporMassFraction, 18 * pv / (29 * (24.99 - pv) + 18 * pv), 1e-5);

  engine.SpecStore[slot::Elevation] = "0";
  // At zero elevation the reading must come through unreduced, hence the much tighter tolerance
  // than at 5000 ft.
  EXPECT_NEAR(SetAtmosphere(engine).BaroPressurePsi * 2.036, 29.92, 1e-12);
}

TEST(Atmosphere, CoolingChoices) {
  EngineData engine;
  engine.SpecStore[slot::CoolantTemp] = "180";
  // For kind 1 the coolant temperature is (180 + 360) / 3 = 180, less 10 for air at 60 F instead
  // of 100, so 170 F. Kind 2 takes off another 0.25 * 90 = 22.5 and ends at 147.5 F. Choices 3 and
  // 4 fall back to kind 0 and keep the entered 180.
  struct Case { const char* cooling; int kind; double coolantF; };
  // Standard day: 60 F inlet air.
  const Case cases[] = {
      {"0", 0, 180},
      {"1", 1, (180 + 360) / 3.0 + 0.25 * (60 - 100)},
      {"2", 2, (180 + 360) / 3.0 + 0.25 * (60 - 100) + 0.25 * (60 - 150)},
      {"3", 0, 180},
      {"4", 0, 180},
  };
  for (const Case& c : cases) {
    engine.SpecStore[slot::CoolingSystem] = c.cooling;
    Atmosphere a = SetAtmosphere(engine);
    EXPECT_EQ(a.AirCoolingKind, c.kind) << c.cooling;
    EXPECT_DOUBLE_EQ(a.CoolantTempF, c.coolantF) << c.cooling;
  }
}

TEST(Atmosphere, ZeroAbsoluteTemperatureIsAFault) {
  EngineData engine;
  engine.SpecStore[slot::WeatherMode] = "2";
  // Adding 460 to this gives an absolute temperature of zero, which must end in a fault and not in
  // an infinite density.
  engine.SpecStore[slot::IntakeAirTemp] = "-460";
  engine.SpecStore[slot::BaroPressure] = "29.92";
  EXPECT_THROW(SetAtmosphere(engine), ArithmeticFault);
}

struct FuelRow {
  int choice, kind, fuelClass;
  double octane, displacement;
};

TEST(FuelProps, EveryChoiceOfTheListHasItsKindAndClass) {
  // Choices 0 to 8 run through kinds 0 to 2 once per class, so kind is choice % 3 and class is
  // choice / 3: choice 7 is kind 1, class 2. These use the entered octane of 100, while the later
  // fuels carry their own rating and ignore it.
  const FuelRow rows[] = {
      {0, 0, 0, 100, 1},    {1, 1, 0, 100, 1},     {2, 2, 0, 100, 1},  {3, 0, 1, 100, 1},
      {4, 1, 1, 100, 1},    {5, 2, 1, 100, 1},     {6, 0, 2, 100, 1},  {7, 1, 2, 100, 1},
      {8, 2, 2, 100, 1},    {9, 4, 0, 112, 0.92},  {10, 5, 0, 112, 1}, {11, 6, 0, 125, 0.92},
      {12, 7, 0, 60, 1},    {13, 8, 0, 60, 1},     {14, 9, 1, 70, 1},  {15, 10, 2, 80, 1},
  };
  // A choice added to the list stops the build until it gets a row here.
  static_assert(sizeof(rows) / sizeof(rows[0]) == kFuelChoiceCount);
  EngineData engine;
  engine.SpecStore[slot::FuelOctane] = "100";
  for (const FuelRow& r : rows) {
    engine.SpecStore[slot::FuelType] = std::to_string(r.choice);
    // Starts at a value that is neither success nor refusal, so the 0 below must have been written
    // by the call.
    int status = 7;
    FuelProps f = SetFuelProps(engine, 0.01, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(f.FuelKind, r.kind) << r.choice;
    EXPECT_EQ(f.FuelClass, r.fuelClass) << r.choice;
    EXPECT_EQ(f.FuelOctaneInUse, r.octane) << r.choice;
    EXPECT_EQ(f.FuelAirDisplacement, r.displacement) << r.choice;
    // Humidity raises the gas constant: a vapor fraction of 0.01 gives 639.6 * 1.0092, about
    // 645.5.
    EXPECT_DOUBLE_EQ(f.FreshGasConstant, 639.6 * (1 + 0.92 * 0.01));
    EXPECT_DOUBLE_EQ(f.GasConstantRise, f.BurnedGasConstant - f.FreshGasConstant);
    // Diesel at 23 to 1 comes close to this limit with about 3.11e11.
    EXPECT_GT(f.FuelHeatValue, 3e11) << r.choice;
  }
}

TEST(FuelProps, ValuesOfSomeFuels) {
  // Expected values are left as products, so the base and the class correction can be told apart:
  // alcohol of class 2 has 0.2 * 1.24 = 0.248 as its fuel to air ratio. For the diesels the heat
  // value is scaled by 16.17 over their own air to fuel ratio.
  struct Case { int choice; double burnedR, fa, d, heat, energy; };
  const Case cases[] = {
      {3, 678 + 4.75, 0.08 * 1.12, 1290, 4.42e11 * 0.99, 0.99},        // base fuel, class 1
      {7, 678 + 38 * 1.25, 0.2 * 1.24, 1370, 4.59e11 * 0.94, 0.94},    // alcohol, class 2
      {11, 678, 0.06, 1212.6, 4.1548e11, 0.94},                         // natural gas
      {12, 670, 1 / 23.0, 1419, 4.42e11 * 16.17 / 23, 1},               // diesel
      {15, 670 + 9.5, 1 / 15.0, 1419, 4.42e11 * 16.17 / 15, 1},         // diesel, class 2
  };
  EngineData engine;
  for (const Case& c : cases) {
    engine.SpecStore[slot::FuelType] = std::to_string(c.choice);
    int status = 0;
    FuelProps f = SetFuelProps(engine, 0, status);
    EXPECT_DOUBLE_EQ(f.BurnedGasConstant, c.burnedR) << c.choice;
    EXPECT_DOUBLE_EQ(f.FuelAirRatio, c.fa) << c.choice;
    EXPECT_DOUBLE_EQ(f.FuelConstantD, c.d) << c.choice;
    EXPECT_DOUBLE_EQ(f.FuelHeatValue, c.heat) << c.choice;
    EXPECT_DOUBLE_EQ(f.FuelEnergyFactor, c.energy) << c.choice;
  }
}

TEST(FuelProps, AFuelTheModelsCannotRunIsRefused) {
  EngineData engine;
  // One past the last valid choice, 15, and one below the first.
  for (const char* choice : {"16", "-1"}) {
    engine.SpecStore[slot::FuelType] = choice;
    ScriptedPrompter prompter;
    // SetFuelProps takes no prompter argument, so the scripted one is put in place for this pass
    // of the loop to catch the message.
    ScopedPrompter scope(prompter);
    int status = 0;
    FuelProps f = SetFuelProps(engine, 0, status);
    EXPECT_EQ(status, -1) << choice;
    ASSERT_EQ(prompter.shown.size(), 1u) << choice;
    EXPECT_EQ(prompter.shown[0].text, "A Fuel was specified which the program does not yet handle.");
    // A refused fuel leaves zeros behind, so a caller has to look at the status before using the
    // properties.
    EXPECT_EQ(f.FuelHeatValue, 0) << choice;
    EXPECT_EQ(f.FuelAirRatio, 0) << choice;
  }
  engine.SpecStore[slot::FuelType] = "16";
  int status = 0;
  // The kind is still filled in for a refused choice and continues the numbering of the diesels,
  // choice less 5.
  EXPECT_EQ(SetFuelProps(engine, 0, status).FuelKind, 11);
}

TEST(BurnParams, ChamberChoices) {
  // `share`: the chamber's burn efficiency over the closed wedge's, whatever the fuel.
  struct Case {
    const char* design;
    int fuelKind, fuelClass, kind, variant;
    double adjust, eff, area, share;
  };
  // Designs 6 and 7 are kinds 1 and 2 with variant 1, which takes 0.4 off the adjustment: 0.55
  // becomes 0.15 and 0 becomes -0.4. A diesel keeps its chamber kind but gets the figures of
  // design 0. Fuel classes 1 and 2 lower the efficiency to 0.99 and 0.98 of itself and leave the
  // share alone.
  const Case cases[] = {
      {"0", 0, 0, 0, 0, 0.7, 0.9, 2.2, 0.9 / 0.93},
      {"1", 0, 0, 1, 0, 0.55, 0.93, 2, 1},
      {"2", 0, 0, 2, 0, 0, 0.9, 2.4, 0.9 / 0.93},
      {"3", 0, 0, 3, 0, 1, 0.87, 3, 0.87 / 0.93},
      {"4", 0, 0, 4, 0, 0, 0.9, 2.4, 0.9 / 0.93},
      {"6", 0, 0, 1, 1, 0.15, 0.93, 2, 1},
      {"7", 0, 0, 2, 1, -0.4, 0.9, 2.4, 0.9 / 0.93},
      {"3", 7, 0, 3, 0, 0.7, 0.9, 2.2, 0.9 / 0.93},  // diesel
      {"1", 0, 1, 1, 0, 0.55, 0.93 * 0.99, 2, 1},
      {"1", 0, 2, 1, 0, 0.55, 0.93 * 0.98, 2, 1},
      {"3", 0, 2, 3, 0, 1, 0.87 * 0.98, 3, 0.87 / 0.93},  // the share is the chamber's alone
  };
  Preferences prefs;
  DuctMeshes ducts;
  for (const Case& c : cases) {
    // A new engine for each row, since SetBurnParams can write to the spec store.
    EngineData engine;
    engine.SpecStore[slot::ChamberDesign] = c.design;
    BurnParams b = SetBurnParams(engine, c.fuelKind, c.fuelClass, prefs, ducts);
    EXPECT_EQ(b.ChamberKind, c.kind) << c.design;
    EXPECT_EQ(b.ChamberVariant, c.variant) << c.design;
    EXPECT_NEAR(b.ChamberBurnAdjust, c.adjust, 1e-12) << c.design;
    EXPECT_DOUBLE_EQ(b.ChamberBurnEfficiency, c.eff) << c.design;
    EXPECT_EQ(b.ChamberAreaRatio, c.area) << c.design;
    EXPECT_DOUBLE_EQ(b.ChamberBurnShare, c.share) << c.design;
  }
}

TEST(BurnParams, HeadMaterialAndPortHeat) {
  struct Case { const char* material; double a, b; };
  const Case cases[] = {{"0", 0, 0}, {"1", 0, 1}, {"2", 1, 0}, {"3", 1, 1}, {"4", 0, 0.01}, {"5", 1, 0.01}};
  Preferences prefs;
  DuctMeshes ducts;
  for (const Case& c : cases) {
    EngineData engine;
    engine.SpecStore[slot::HeadMaterial] = c.material;
    BurnParams b = SetBurnParams(engine, 0, 0, prefs, ducts);
    EXPECT_EQ(b.HeadCoolingFactor, c.a) << c.material;
    EXPECT_EQ(b.BurnHeatFactor, c.b) << c.material;
    // The port heat factors are an output too, written into the duct meshes, and do not depend on
    // the head material.
    EXPECT_EQ(ducts.PortHeatFactor[kIntakeDuct], 2.5);
    EXPECT_EQ(ducts.PortHeatFactor[kExhaustDuct], 5);
  }
  // Matching the old calculations changes both factors, the exhaust one from 5 down to 1.
  prefs.Prefs[kPrefOldCalcMatch] = 1;
  EngineData engine;
  SetBurnParams(engine, 0, 0, prefs, ducts);
  EXPECT_EQ(ducts.PortHeatFactor[kIntakeDuct], 2);
  EXPECT_EQ(ducts.PortHeatFactor[kExhaustDuct], 1);
}

TEST(BurnParams, SwirlRatings) {
  struct Case { const char* rating; double factor; const char* stored; };
  // The rows sit at the ends of the ranges. From 3 to 14 the factor climbs by 0.1 per step on
  // average, 0.35 to 1.45; from 15 to 24 it falls by as much, 0.15 to -0.75. A rating of 30 counts
  // as 24.
  const Case cases[] = {
      {"0", 0.25, "0"},  {"2", 1.0, "2"},     {"3", 0.35, "3"},      {"14", 1.45, "14"},
      {"15", 0.15, "15"}, {"24", -0.75, "24"}, {"30", -0.75, "24"},
  };
  Preferences prefs;
  DuctMeshes ducts;
  for (const Case& c : cases) {
    EngineData engine;
    engine.SpecStore[slot::SwirlRating] = c.rating;
    BurnParams b = SetBurnParams(engine, 0, 0, prefs, ducts);
    EXPECT_NEAR(b.SwirlFactor, c.factor, 1e-12) << c.rating;
    // The stored text changes just for the rating that was out of range.
    EXPECT_EQ(engine.SpecStore[slot::SwirlRating], c.stored) << c.rating;
  }
}

}  // namespace
}  // namespace vm
