/*
 * Checks how a nitrous setup becomes a graph and how its type is read from and written to the
 * engine's specs. Type 0 is progressive and types 1 to 3 are that many stages, and the type
 * decides which of the ten fields count and are enabled. FillNitrousType turns the stored text
 * into an option, with -1 for none, and StoreNitrousType takes the option back to text.
 */
#include "editors/nitrous_editor.h"

#include <gtest/gtest.h>

#include "engine/spec_slots.h"
#include "plot_points_check.h"

namespace vm {
namespace {

using testing::ExpectPoints;
using testing::XY;

TEST(NitrousSchedulePoints, ProgressiveJumpsToItsShareThenClimbs) {
  // The first field is a percentage of the third: 20 % of 150 gives the jump to 30 at 3000. The
  // line then climbs to the full 150 at 4500. The trailing 100 and 3500 belong to the first stage
  // and leave this graph alone.
  NitrousSchedule s = NitrousSchedulePoints(0, {20, 3000, 150, 4500, 100, 3500});
  ExpectPoints(s.points, {{0, 0}, {3000, 0}, {3000, 30}, {4500, 150}, {8100, 150}});
  EXPECT_TRUE(s.progressiveFrameEnabled);
  EXPECT_FALSE(s.stagedFrameEnabled);
  for (int k = 0; k < kNitrousFields; ++k) EXPECT_EQ(s.fieldEnabled[k], k < 4) << k;
  // Full on early: the graph still runs to 6000.
  EXPECT_FLOAT_EQ(NitrousSchedulePoints(0, {20, 2000, 150, 3000}).points.back().x, 6000);
}

TEST(NitrousSchedulePoints, StagesAddStepsAndOnlyTheirFieldsAreEnabled) {
  // From field 4 on the values come in pairs of amount and RPM, one pair per stage. The amounts
  // add up: 100, then 150 at 4000, then 200 at 5000.
  const std::array<double, kNitrousFields> f = {20, 3000, 150, 4500, 100, 3000, 50, 4000, 50, 5000};
  struct Case {
    int type;
    std::vector<XY> points;
    int lastField;  // fields 4 .. lastField enabled
  };
  const Case cases[] = {
      {1, {{0, 0}, {3000, 0}, {3000, 100}, {8000, 100}}, 5},
      {2, {{0, 0}, {3000, 0}, {3000, 100}, {4000, 100}, {4000, 150}, {8000, 150}}, 7},
      {3,
       {{0, 0},
        {3000, 0},
        {3000, 100},
        {4000, 100},
        {4000, 150},
        {5000, 150},
        {5000, 200},
        {10000, 200}},
       9},
      // No option on draws the first stage.
      {-1, {{0, 0}, {3000, 0}, {3000, 100}, {8000, 100}}, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    NitrousSchedule s = NitrousSchedulePoints(c.type, f);
    ExpectPoints(s.points, c.points);
    EXPECT_FALSE(s.progressiveFrameEnabled);
    EXPECT_TRUE(s.stagedFrameEnabled);
    for (int k = 0; k < kNitrousFields; ++k) {
      EXPECT_EQ(s.fieldEnabled[k], k >= 4 && k <= c.lastField) << k;
    }
  }
  // Above, fields 1 and 5 both hold 3000. Here only field 5 is set, to 3500, which proves that the
  // stage starts at its own RPM.
  ExpectPoints(NitrousSchedulePoints(1, {0, 0, 0, 0, 100, 3500}).points,
               {{0, 0}, {3500, 0}, {3500, 100}, {8000, 100}});
}

// The type alone fixes the number of points, so empty fields pile them up at the origin instead of
// dropping them.
TEST(NitrousSchedulePoints, EmptyFieldsCountAsZero) {
  ExpectPoints(NitrousSchedulePoints(2, {}).points,
               {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {8000, 0}});
  ExpectPoints(NitrousSchedulePoints(0, {}).points, {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {6000, 0}});
}

TEST(NitrousType, ATypeOutsideTheOptionsBecomesProgressiveAndCountsAsAChange) {
  struct Case {
    const char* stored;
    int option;
    bool rewritten;
    const char* after;
  };
  // An empty text selects option 0 without being rewritten, so merely opening the editor is no
  // change. Below 0 or above 3 the text is replaced, and "3.5" counts as above.
  const Case cases[] = {
      {" 2", 2, false, " 2"},
      {"3", 3, false, "3"},
      {"", 0, false, ""},
      {" 7", 0, true, "0"},
      {"-1", 0, true, "0"},
      {"3.5", 0, true, "0"},
      // Between two types is none: no option on, the text kept for the
      // user to choose (the check before a run refuses it).
      {"2.5", -1, false, "2.5"},
      {"0.5", -1, false, "0.5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    EngineData engine;
    engine.SpecStore[slot::NitrousSystemType] = c.stored;
    const NitrousTypeFill fill = FillNitrousType(engine);
    EXPECT_EQ(fill.option, c.option);
    EXPECT_EQ(fill.rewritten, c.rewritten);
    EXPECT_EQ(engine.SpecStore[slot::NitrousSystemType], c.after);
  }
}

TEST(NitrousType, StoredWithALeadingBlankAndKeptWhenNoOptionIsOn) {
  EngineData engine;
  engine.SpecStore[slot::NitrousSystemType] = "x";
  // With no option on, the store must not be touched, or a text such as "2.5" would be lost before
  // the user chose.
  StoreNitrousType(-1, engine);
  EXPECT_EQ(engine.SpecStore[slot::NitrousSystemType], "x");
  StoreNitrousType(1, engine);
  EXPECT_EQ(engine.SpecStore[slot::NitrousSystemType], " 1");
  StoreNitrousType(0, engine);
  EXPECT_EQ(engine.SpecStore[slot::NitrousSystemType], " 0");
}

}  // namespace
}  // namespace vm
