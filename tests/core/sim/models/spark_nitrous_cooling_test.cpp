/*
 * Covers three small engine models: the spark advance curve, the nitrous stage tables and the
 * temperature correction for air-cooled engines. The first two take their input as text from the
 * engine's SpecStore, so their tests fill slots and then run the setup. The spark lookup works in
 * two passes through one function, a load that fills the tables and flags and then lookups that
 * read them. The temperature correction takes plain numbers and writes its results through
 * references.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/spec_slots.h"
#include "sim/models/cylinder/air_cooled_temps.h"
#include "sim/models/model_math.h"
#include "sim/models/induction/nitrous_tables.h"
#include "sim/models/burn/spark_curve.h"

namespace vm {
namespace {

// Holds what the load pass leaves for later lookups, the curve tables and the segment count, so
// Points has to run before At. The -5 start values show whether a load really wrote the flags.
struct SparkFixture : ::testing::Test {
  EngineData engine;
  SparkCurveTables curve;
  int setsBurnRate = -5, useCurve = -5, segments = -5;

  void Points(const char* type, std::initializer_list<std::pair<const char*, const char*>> pts) {
    engine.SpecStore[slot::SparkCurveType] = type;
    int i = 0;
    for (const auto& [rpm, advance] : pts) {
      // Speed and advance slots alternate, so pair i starts 2 * i slots on. Pairs not listed keep
      // what an earlier call stored.
      engine.SpecStore[slot::SparkRpm1 + 2 * i] = rpm;
      engine.SpecStore[slot::SparkAdvance1 + 2 * i] = advance;
      ++i;
    }
    double unused = 0;
    // The 0 after segments selects the load pass, which needs no speed and gives no advance; At
    // passes 1 there to look up.
    LookupSparkCurve(engine, curve, setsBurnRate, useCurve, segments, 0, 0, unused);
  }
  double At(double rpm) {
    int a = 7, b = 7;
    double advance = -99;
    LookupSparkCurve(engine, curve, a, b, segments, 1, rpm, advance);
    EXPECT_EQ(a, 7);  // the load flags are left alone
    EXPECT_EQ(b, 7);
    return advance;
  }
};

TEST_F(SparkFixture, LoadingReadsTheFlags) {
  engine.SpecStore[slot::SparkSetsBurnRate] = "1";
  engine.SpecStore[slot::SparkMode] = "1";
  Points("2", {{"2000", "20"}, {"4000", "30"}, {"6000", "34"}});
  EXPECT_EQ(setsBurnRate, 1);
  EXPECT_EQ(useCurve, 1);
  EXPECT_EQ(segments, 2);
  engine.SpecStore[slot::SparkMode] = "0";
  // With no pairs given this only loads again, which is needed for the changed mode slot to reach
  // useCurve.
  Points("2", {});
  EXPECT_EQ(useCurve, 0);
}

TEST_F(SparkFixture, FlatCurveGivesTheFirstAdvanceEverywhere) {
  Points("0", {{"2000", "32"}, {"4000", "40"}});
  for (double rpm : {500.0, 2000.0, 4000.0, 9000.0}) EXPECT_EQ(At(rpm), 32) << rpm;
}

TEST_F(SparkFixture, InterpolatesBetweenBreakPointsAndHoldsBeyondTheEnds) {
  // Type 2 means two segments and so three break points: the fourth is ignored and 7000 holds 34.
  // At 5000 the advance is halfway from 30 to 34, which is 32.
  Points("2", {{"2000", "20"}, {"4000", "30"}, {"6000", "34"}, {"8000", "50"}});
  struct Case { double rpm, advance; };
  for (const Case c : {Case{1000, 20}, Case{2000, 20}, Case{3000, 25}, Case{4000, 30},
                       Case{5000, 32}, Case{6000, 34}, Case{7000, 34}}) {
    EXPECT_DOUBLE_EQ(At(c.rpm), c.advance) << c.rpm;
  }
  Points("3", {{"2000", "20"}, {"4000", "30"}, {"6000", "34"}, {"8000", "50"}});
  // The third segment now counts, and 7000 lies halfway between 34 and 50.
  EXPECT_DOUBLE_EQ(At(7000), 42);
  EXPECT_DOUBLE_EQ(At(9000), 50);
}

TEST_F(SparkFixture, BreakPointsOutOfOrderOrEqualNeverDivideByZero) {
  // The last listed point is tested before the segments, so 4500 gives 34 although the pair from
  // 2000 to 6000 also spans it.
  Points("2", {{"2000", "20"}, {"6000", "30"}, {"4000", "34"}});
  EXPECT_EQ(At(4500), 34);  // at or above the last point listed
  Points("2", {{"2000", "20"}, {"1000", "30"}, {"6000", "34"}});
  // The falling pair 2000 to 1000 is passed over; from 1000 to 6000 the advance is 30 + 4 x 2000 /
  // 5000 = 31.6.
  EXPECT_DOUBLE_EQ(At(3000), 31.6);  // the rising pair that holds it
  // Two points at one speed make a step: 2000 itself still gets the first advance, and anything
  // above it the second.
  Points("1", {{"2000", "20"}, {"2000", "30"}});
  EXPECT_EQ(At(1999), 20);
  EXPECT_EQ(At(2000), 20);
  EXPECT_EQ(At(2001), 30);
}

TEST_F(SparkFixture, ATypeWithoutItsOwnCountUsesAllFourBreakPoints) {
  const std::initializer_list<std::pair<const char*, const char*>> pts = {
      {"2000", "20"}, {"4000", "30"}, {"6000", "34"}, {"8000", "50"}};
  // The leading space does not stop the type from being read as 3, and its lookups become the
  // reference for the odd types below.
  Points(" 3", pts);
  std::vector<double> four;
  for (double rpm = 1000; rpm <= 10000; rpm += 500) four.push_back(At(rpm));
  for (const char* type : {"-1", "", " ", "9", "3.7", "99999"}) {
    Points(type, pts);
    EXPECT_EQ(segments, 3) << '"' << type << '"';
    std::size_t k = 0;
    for (double rpm = 1000; rpm <= 10000; rpm += 500) {
      EXPECT_DOUBLE_EQ(At(rpm), four[k++]) << '"' << type << "\" at " << rpm;
    }
  }
}

TEST_F(SparkFixture, ASegmentCountTheTablesCannotHoldIsAFault) {
  Points("3", {{"2000", "20"}});
  // Overwrites the count after the load, since a load would bring any type back to a count the
  // tables can hold.
  segments = 9;
  try {
    At(3000);
    FAIL() << "no fault";
  } catch (const ArithmeticFault& fault) {
    EXPECT_EQ(fault.code, kErrSubscriptOutOfRange);
  }
}

TEST(Nitrous, StagesAddUp) {
  EngineData engine;
  engine.SpecStore[slot::NitrousSystemType] = "3";
  // The slots alternate power and speed. Each stage adds to those before it, so the table holds
  // 100, 100 + 50 = 150 and 150 + 50 = 200.
  const char* stages[6] = {"100", "3000", "50", "4000", "50", "5000"};
  for (int i = 0; i < 6; ++i) engine.SpecStore[slot::NitrousStage1Hp + i] = stages[i];
  NitrousTables n;
  SetupNitrous(engine, n);
  EXPECT_EQ(n.NitrousOption, 3);
  EXPECT_EQ(n.NitrousHpTable[0], 100);
  EXPECT_EQ(n.NitrousHpTable[1], 150);
  EXPECT_EQ(n.NitrousHpTable[2], 200);
  EXPECT_EQ(n.NitrousRpmTable[0], 3000);
  EXPECT_EQ(n.NitrousRpmTable[2], 5000);
}

TEST(Nitrous, ProgressiveSystemStartsAtItsShare) {
  EngineData engine;
  engine.SpecStore[slot::NitrousSystemType] = "0";
  engine.SpecStore[slot::NitrousStartPercent] = "40";
  engine.SpecStore[slot::NitrousStartRpm] = "3000";
  engine.SpecStore[slot::NitrousFullHp] = "150";
  engine.SpecStore[slot::NitrousFullOnRpm] = "5500";
  NitrousTables n;
  SetupNitrous(engine, n);
  EXPECT_EQ(n.NitrousOption, -1);
  // The first entry is the starting share of full power, 40 percent of 150 = 60, and type 0 is
  // reported as option -1.
  EXPECT_EQ(n.NitrousHpTable[0], 60);
  EXPECT_EQ(n.NitrousRpmTable[0], 3000);
  EXPECT_EQ(n.NitrousHpTable[1], 150);
  EXPECT_EQ(n.NitrousRpmTable[1], 5500);
}

TEST(Nitrous, SwitchedOffChangesOnlyTheOption) {
  EngineData engine;
  engine.SpecStore[slot::NitrousOff] = "1";
  engine.SpecStore[slot::NitrousSystemType] = "2";
  NitrousTables n;
  n.NitrousOption = 2;
  // Marker values show that switching off leaves the old table in place, so callers must check the
  // option before using it.
  n.NitrousHpTable = {1, 2, 3, 4};
  SetupNitrous(engine, n);
  EXPECT_EQ(n.NitrousOption, 0);
  EXPECT_EQ(n.NitrousHpTable, (std::array<double, 4>{1, 2, 3, 4}));
}

TEST(AirCooledTemps, RiseAboveTheThresholdOutput) {
  // Work giving r = 1.9 hp per cubic inch at 6000 RPM and 50 in3 per cylinder.
  const double vd = 50, rpm = 6000;
  // Inverts the output formula r = work x 1.2625e-6 x rpm / vd; for r = 1.9 the work is about
  // 12541.
  auto workFor = [&](double r) { return r * vd / (1.2625e-6 * rpm); };
  struct Case { int kind; double ratio, factor; };
  const Case cases[] = {
      {1, 1.0, 1},  // exactly at the threshold: the base values
      {1, 0.5, 1},
      {1, 2.0, std::sqrt(1.4)},
      {2, 2.0, std::sqrt(1.2)},
  };
  for (const Case& c : cases) {
    double threshold = (c.kind == 2) ? 1.9375 : 1.9;
    // Starting from 0 shows that the base temperatures are written out even when no correction
    // applies.
    double wall = 0, coolant = 0, surface = 0;
    CorrectAirCooledTemps(c.kind, 450, wall, 250, coolant, 500, surface,
                          workFor(c.ratio * threshold), rpm, vd);
    EXPECT_NEAR(wall, 450 * c.factor, 1e-9) << c.kind << " " << c.ratio;
    EXPECT_NEAR(coolant, 250 * c.factor, 1e-9) << c.kind << " " << c.ratio;
    EXPECT_NEAR(surface, 500 * c.factor, 1e-9) << c.kind << " " << c.ratio;
  }
}

TEST(AirCooledTemps, ZeroDisplacementIsAFault) {
  double wall = 1, coolant = 1, surface = 1;
  EXPECT_THROW(CorrectAirCooledTemps(1, 450, wall, 250, coolant, 500, surface, 100, 6000, 0),
               ArithmeticFault);
}

}  // namespace
}  // namespace vm
