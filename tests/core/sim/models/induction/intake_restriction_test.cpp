/*
 * Checks two set-up steps: combining the ratings of air cleaner, meter and restrictor into one
 * intake restriction, together with the speed at which the secondaries open, and estimating
 * carburettor and plenum sizes. The first reads the engine's text specs into an output struct. The
 * second works on a struct in place, so what it leaves alone matters as much as what it sets.
 */
#include "sim/models/induction/intake_restriction.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/engine_data.h"
#include "engine/spec_slots.h"

namespace vm {
namespace {

TEST(IntakeRestriction, RatingsInSeries) {
  struct Case {
    const char* what;
    const char* manifold;
    const char* cleaner;  // empty: not ticked
    const char* meter;
    const char* restrictor;
    double cfm;
  };
  // Cleaner and meter count at 2.61 times the rating entered (500 gives 1305), the restrictor at
  // its own. Parts in series add as reciprocals, and 100000 is the answer with no part fitted. On
  // type 6 the restrictor is passed over along with the meter.
  const Case cases[] = {
      {"nothing", "3", "", "", "", 100000},
      {"air cleaner 500", "3", "500", "", "", 1305},
      {"cleaner and meter", "3", "500", "600", "", 1 / (1 / 1305.0 + 1 / 1566.0)},
      {"meter ignored on type 6", "6", "500", "600", "400", 1305},
      {"restrictor alone", "7", "", "", "400", 1 / (1 / 100000.0 + 1 / 400.0)},
      {"zero meter rating passed over", "4", "500", "0", "", 1305},
  };
  for (const Case& c : cases) {
    EngineData engine;
    engine.SpecStore[slot::ManifoldType] = c.manifold;
    // An empty value unticks the part; "0" still ticks it, which is how the zero rating gets
    // tested.
    auto tick = [&](int has, int rating, const char* value) {
      engine.SpecStore[has] = *value ? "1" : "0";
      engine.SpecStore[rating] = value;
    };
    tick(slot::HasAirCleaner, slot::AirCleanerCfm, c.cleaner);
    tick(slot::HasAirMeter, slot::AirMeterCfm, c.meter);
    tick(slot::HasRestrictor, slot::RestrictorCfm, c.restrictor);
    IntakeRestriction out;
    // Code 3 goes in every time, so the type that decides which parts count is the one in the
    // engine's specs.
    SetupIntakeRestriction(engine, 3, 0, out);
    EXPECT_NEAR(out.RestrictionCfm, c.cfm, 1e-9) << c.what;
  }
  EXPECT_NEAR(1 / (1 / 1305.0 + 1 / 1566.0), 711.8, 0.05);
}

TEST(IntakeRestriction, SecondariesOpenAtTheChosenSpeed) {
  EngineData engine;
  engine.SpecStore[slot::HasSecondaryThrottles] = "1";
  engine.SpecStore[slot::SecondaryThrottles] = " 2";
  IntakeRestriction out;
  SetupIntakeRestriction(engine, 2, 0, out);
  EXPECT_EQ(out.SecondaryOpenRpm, 4000);
  for (int code : {6, 7}) {
    // The struct still holds 4000 when code 6 runs, so a zero shows that the field is cleared and
    // not skipped.
    SetupIntakeRestriction(engine, code, 0, out);
    EXPECT_EQ(out.SecondaryOpenRpm, 0) << code;
  }
  SetupIntakeRestriction(engine, 3, 1, out);
  EXPECT_EQ(out.SecondaryOpenRpm, 0);
  engine.SpecStore[slot::HasSecondaryThrottles] = "0";
  SetupIntakeRestriction(engine, 2, 0, out);
  EXPECT_EQ(out.SecondaryOpenRpm, 0);
}

TEST(CarbFlowArea, ManifoldsWithoutACarburettorAreLeftAlone) {
  for (int code : {6, 7}) {
    CarbSizing io{111, 4, 2, 750, 9};
    SetupCarbFlowArea(code, 8, 1, 43.75, 1.8, 0, io);
    EXPECT_EQ(io.PlenumVolume, 111);
    EXPECT_EQ(io.CarbLength, 4);
    EXPECT_EQ(io.CarbFlowArea, 2);
    EXPECT_EQ(io.CarbCfm, 750);
    EXPECT_EQ(io.CylindersPerPlenum, 9);
  }
}

TEST(CarbFlowArea, EstimatesForTwoPlenums) {
  CarbSizing io{0, 0, 0, 750, 0};
  SetupCarbFlowArea(1, 8, 1, 43.75, 1.8, 1, io);
  EXPECT_EQ(io.CylindersPerPlenum, 4);
  EXPECT_EQ(io.CarbLength, 3.5);
  EXPECT_NEAR(io.PlenumVolume, 1.5 * 12 * 1.8 * 2, 1e-9);
  // Each of the two plenums gets half of the 750 CFM. That makes a bore of about 2.28 and, for
  // both, an area of about 8.13.
  double x = 375, bore = 0.272 * std::pow(x, 0.25) + 0.0509 * std::sqrt(x) - 0.000286 * x + 0.2;
  EXPECT_NEAR(io.CarbFlowArea, 2 * 3.1416 * bore * bore / 4, 1e-9);
  EXPECT_EQ(io.CarbCfm, 750);  // mode 1 estimates only
}

TEST(CarbFlowArea, RatingCorrectionIsBounded) {
  // Below the swept volume the rating stays.
  CarbSizing small{100, 4, 2, 300, 0};
  SetupCarbFlowArea(2, 8, 0, 43.75, 1.8, 0, small);
  EXPECT_EQ(small.CarbCfm, 300);
  // Above it at most 15 % of the rating follows the plenum's size.
  CarbSizing big{350, 4, 2, 1000, 0};
  SetupCarbFlowArea(2, 8, 0, 43.75, 1.8, 0, big);
  // The swept volume is 8 * 43.75 = 350. The ratio of 2 acts on 13 % of the rating: 260 + 870 =
  // 1130.
  double ratio = 2 * 350 / 350.0;
  EXPECT_NEAR(big.CarbCfm, 1000 * ratio * 0.13 + 1000 * 0.87, 1e-9);
}

}  // namespace
}  // namespace vm
