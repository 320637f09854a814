// The worked values of the run set-up: weather, chamber, swirl, spark curve,
// nitrous and engine inertia.
#include <gtest/gtest.h>

#include "engine/spec_slots.h"
#include "sim/models/atmosphere.h"
#include "sim/models/burn/burn_params.h"
#include "filelib/engine_inertia.h"
#include "sim/models/induction/nitrous_tables.h"
#include "sim/models/burn/spark_curve.h"

namespace vm {
namespace {

// One engine goes through all the blocks and keeps the slots set so far, so the order counts: the
// standard day has to be read before WeatherMode is set.
TEST(SetupWorkedValues, Table) {
  EngineData engine;
  Preferences prefs;
  DuctMeshes ducts;

  Atmosphere standard = SetAtmosphere(engine);
  EXPECT_EQ(standard.InletAirTemp, 520);
  // The factor 2.036 turns psi into inches of mercury.
  EXPECT_NEAR(standard.BaroPressurePsi * 2.036, 29.92, 1e-9);

  engine.SpecStore[slot::WeatherMode] = "2";
  engine.SpecStore[slot::IntakeAirTemp] = "60";
  engine.SpecStore[slot::BaroPressure] = "29.92";
  engine.SpecStore[slot::Elevation] = "5000";
  // The barometer reading is reduced for altitude: at 5000 ft, 29.92 becomes 24.99 inHg.
  EXPECT_NEAR(SetAtmosphere(engine).BaroPressurePsi * 2.036, 24.99, 0.005);

  engine.SpecStore[slot::ChamberDesign] = "7";
  engine.SpecStore[slot::SwirlRating] = "30";
  BurnParams burn = SetBurnParams(engine, 0, 0, prefs, ducts);
  EXPECT_EQ(burn.ChamberKind, 2);
  EXPECT_EQ(burn.ChamberVariant, 1);
  EXPECT_NEAR(burn.ChamberBurnAdjust, -0.4, 1e-12);
  EXPECT_NEAR(burn.SwirlFactor, -0.75, 1e-12);
  // The rating of 30 is cut to 24 and written back into the engine's specs, so SetBurnParams
  // changes its input.
  EXPECT_EQ(engine.SpecStore[slot::SwirlRating], "24");

  engine.SpecStore[slot::SparkCurveType] = "2";
  // Pairs of advance and RPM: 20 at 2000, 30 at 4000 and 34 at 6000. The loop below relies on the
  // six slots following one another from SparkAdvance1.
  const char* points[6] = {"20", "2000", "30", "4000", "34", "6000"};
  for (int i = 0; i < 6; ++i) engine.SpecStore[slot::SparkAdvance1 + i] = points[i];
  SparkCurveTables curve;
  int sets = 0, use = 0, segments = 0;
  double advance = 0;
  // Both calls share the same tables and counters; this one has to come before the lookup at 3000
  // RPM.
  LookupSparkCurve(engine, curve, sets, use, segments, 0, 0, advance);
  LookupSparkCurve(engine, curve, sets, use, segments, 1, 3000, advance);
  // Halfway between 2000 and 4000 RPM, so halfway between 20 and 30 degrees.
  EXPECT_DOUBLE_EQ(advance, 25);

  engine.SpecStore[slot::NitrousSystemType] = "0";
  engine.SpecStore[slot::NitrousFullHp] = "150";
  engine.SpecStore[slot::NitrousStartPercent] = "40";
  NitrousTables nitrous;
  SetupNitrous(engine, nitrous);
  // The starting power is 40 percent of the full 150 HP.
  EXPECT_EQ(nitrous.NitrousHpTable[0], 60);

  EXPECT_NEAR(EstimateEngineInertia(350, "Eng Only, Std Flywhl", prefs), 6.03, 0.005);
}

TEST(EngineInertia, TextRules) {
  Preferences prefs;
  // For 350 cubic inches the bracket is 8.62, and 0.7 of it is 6.03.
  const double base = (1.43 + 0.01157 * 350 + 2.563e-5 * 350 * 350) * 0.7;
  // A description adds 3, 10 or 20 to the base or scales it, a plain number is taken as the
  // inertia itself, and text that fits neither gives 0. The row with both WATER and Ind gets the 3
  // of the water pump.
  struct Case { const char* text; double value; };
  const Case cases[] = {
      {"Eng Only, Std Flywhl", base},
      {"Eng Only, Alum Flywhl", base * 0.7},
      {"Eng Only, alum Flywhl", base},  // "Alum" is matched as written
      {"Typ Water Pump", base + 3},
      {"Typ, WATER and Ind", base + 3},
      {"Typ Industrial", base + 10},
      {"Typ Drag Car", base + 20},
      {"12.5", 12.5},
      {"eng only", 0},
      {"", 0},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(EstimateEngineInertia(350, c.text, prefs), c.value, 1e-12) << c.text;
  EXPECT_NEAR(EstimateEngineInertia(350, "Eng Only, Alum Flywhl", prefs), 4.22, 0.005);

  // The old match drops the 0.7 factor, giving 8.62, and raises the water pump's addition from 3
  // to 10. It is set last because the checks above need it off.
  prefs.Prefs[kPrefOldCalcMatch] = 1;
  EXPECT_NEAR(EstimateEngineInertia(350, "Eng Only, Std Flywhl", prefs), 8.62, 0.005);
  EXPECT_NEAR(EstimateEngineInertia(350, "Typ Water Pump", prefs), base / 0.7 + 10, 1e-12);
}

}  // namespace
}  // namespace vm
