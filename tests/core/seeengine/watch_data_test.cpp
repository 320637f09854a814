// Loading one RPM's cycle for the See-Engine: which RPM, which records, the
// refusals of damaged files, the geometry and the minimum clearances.
#include "seeengine/watch_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <tuple>

#include "platform/number_forms.h"
#include "seeengine/valve_clearance.h"
#include "sim/run/record/cycle_data_file.h"
#include "watch_fixture.h"

namespace vm::testing {
namespace {

// Each test starts with empty data and message. Within a test they carry over from one load to the
// next, which the refusal tests use to see whether a failed load left the old data alone.
class WatchDataTest : public ::testing::Test {
 protected:
  WatchFixture fx;
  WatchData data;
  std::string message;
};

// Checks that every array was read from the right record and field of the given point. Exact
// equality is right here, because the file was written with the same Encoded values. Entry 180
// lies past the 180 steps read and must still be 0.
void ExpectPoint(const WatchCycle& c, int point) {
  for (int s = 0; s < 180; ++s) {
    SCOPED_TRACE(s);
    EXPECT_EQ(c.CrankAngle[s], Encoded(point, s, 1));
    EXPECT_EQ(c.CylPressure[s], Encoded(point, s, 2));
    EXPECT_EQ(c.CylTemp[s], Encoded(point, s, 3));
    EXPECT_EQ(c.IntakeVelocity[s], Encoded(point, s, 4));
    EXPECT_EQ(c.ExhaustVelocity[s], Encoded(point, s, 5));
    EXPECT_EQ(c.IntakeLift[s], Encoded(point, s, 6));
    EXPECT_EQ(c.IntakeActualLift[s], Encoded(point, s, 9));
    EXPECT_EQ(c.ExhaustLift[s], Encoded(point, s, 12));
    EXPECT_EQ(c.ExhaustActualLift[s], Encoded(point, s, 15));
    EXPECT_EQ(c.IntakePortPressure[s], Encoded(point, s, 18));
    EXPECT_EQ(c.ExhaustPortPressure[s], Encoded(point, s, 19));
    EXPECT_EQ(c.PistonDepth[s], Encoded(point, s, 24));
  }
  EXPECT_EQ(c.CrankAngle[180], 0);
}

// The first point takes records 2 to 181, so the second starts at 182. Any slip in that offset
// changes the step or the thousands of every value.
TEST_F(WatchDataTest, TheSecondRpmReadsTheSecondPointsRecords) {
  fx.WriteEncodedCycle();
  ASSERT_TRUE(LoadWatchData(fx.Inputs(6500), data, message)) << message;
  EXPECT_EQ(data.rpm, 6500);
  EXPECT_EQ(data.rpmText, " 6500");
  EXPECT_EQ(data.sparkAdvance, 34.5);
  ExpectPoint(data.cycle, 1);
}

TEST_F(WatchDataTest, TheFirstMatchingColumnWinsAfterRounding) {
  fx.WriteEncodedCycle();
  // 2999.6 rounds to 3000, so both columns now match. Index 0, advance 28 and the first point's
  // records show that the search stops at the first.
  fx.grid.SetText(0, 2, "2999.6");
  ASSERT_TRUE(LoadWatchData(fx.Inputs(3000), data, message)) << message;
  EXPECT_EQ(data.rpmIndex, 0);
  EXPECT_EQ(data.sparkAdvance, 28);
  ExpectPoint(data.cycle, 0);
}

TEST_F(WatchDataTest, AnRpmNotInTheGridShowsTheLastColumn) {
  fx.WriteEncodedCycle();
  ASSERT_TRUE(LoadWatchData(fx.Inputs(4000), data, message)) << message;
  EXPECT_EQ(data.rpm, 6500);
  EXPECT_EQ(data.sparkAdvance, 34.5);
  ExpectPoint(data.cycle, 1);
}

// A load must succeed as a whole or change nothing. Each damaged file is therefore tried after a
// good load at 3000, whose values have to be there afterwards.
TEST_F(WatchDataTest, DamagedCycleFilesAreRefusedNamingTheFileAndKeepTheOldData) {
  fx.WriteEncodedCycle();
  ASSERT_TRUE(LoadWatchData(fx.Inputs(3000), data, message));
  const float before = data.cycle.CrankAngle[10];

  // Record 272 is the second point's step 90, so the first point is complete and the second lacks
  // its last 89 steps.
  fx.WriteEncodedCycle(2 + 180 + 90);  // cut in the middle of the second point
  EXPECT_FALSE(LoadWatchData(fx.Inputs(6500), data, message));
  EXPECT_NE(message.find(fx.cycleFile.string()), std::string::npos) << message;
  EXPECT_NE(message.find("6500 RPM"), std::string::npos) << message;
  EXPECT_EQ(data.cycle.CrankAngle[10], before);
  EXPECT_EQ(data.rpm, 3000);

  fx.WriteEncodedCycle();
  {
    // The inner block closes the file before the loader opens it. One NaN, in the piston depth of
    // the second point's step 77, is enough to refuse the load.
    CycleDataFile file;
    ASSERT_TRUE(file.Open(fx.cycleFile));
    CycleRecord r{};
    r[24] = std::numeric_limits<float>::quiet_NaN();
    file.Write(CycleRecordNumber(1, 77), r);
  }
  // Clearing the message keeps the earlier refusal's text from satisfying the next check.
  message.clear();
  EXPECT_FALSE(LoadWatchData(fx.Inputs(6500), data, message));
  EXPECT_NE(message.find(fx.cycleFile.string()), std::string::npos) << message;

  std::filesystem::remove(fx.cycleFile);
  message.clear();
  EXPECT_FALSE(LoadWatchData(fx.Inputs(6500), data, message));
  EXPECT_NE(message.find(fx.cycleFile.string()), std::string::npos) << message;
  EXPECT_EQ(data.rpm, 3000);
}

// Three pairs are too few for the valve. The short VALVE.DAT is still in place when EXHPORT.DAT is
// removed, so the second message shows that the missing exhaust port is reported ahead of it.
TEST_F(WatchDataTest, MissingOrTooShortOutlineFilesAreRefusedByName) {
  fx.WriteEncodedCycle();
  const auto valve = fx.home.path() / "TEXT" / "VALVE.DAT";
  fx.home.Write("TEXT/VALVE.DAT", "0,0 1,0 1,1\r\n");
  EXPECT_FALSE(LoadWatchData(fx.Inputs(3000), data, message));
  EXPECT_NE(message.find("VALVE.DAT"), std::string::npos) << message;

  std::filesystem::remove(fx.home.path() / "TEXT" / "EXHPORT.DAT");
  EXPECT_FALSE(LoadWatchData(fx.Inputs(3000), data, message));
  EXPECT_NE(message.find("exhport.dat"), std::string::npos) << message;
  // No load has succeeded in this test, so the RPM is still its starting 0.
  EXPECT_EQ(data.rpm, 0);
}

// The grid and the cycle file are both good here; the count of 0 alone must stop the load.
TEST_F(WatchDataTest, NoCalculatedRpmIsRefused) {
  fx.WriteEncodedCycle();
  WatchInputs in = fx.Inputs(3000);
  in.rpmPointCount = 0;
  EXPECT_FALSE(LoadWatchData(in, data, message));
  EXPECT_EQ(message, "No RPM has been calculated, so the engine cannot be shown running.");
}

// Placing the outlines stretches parts of them by dividing by a height difference taken from the
// file. With all heights equal that difference is 0, and the stretch has to be left out or
// infinities and NaNs would reach the drawing.
TEST(OutlinePlacingTest, AStretchOverALevelPairIsSkipped) {
  OutlineFiles files;
  for (Outline* o : {&files.intakePort, &files.exhaustPort, &files.valve}) {
    // Outlines count their points from 1 and leave index 0 unused, so 38 entries make 37 points.
    o->x.assign(38, 0.5);
    o->y.assign(38, 0);  // every point level: both stretches have a divisor of 0
  }
  WatchGeometry g;
  g.Gasket = 0.04;
  g.DeckClearance = 0.025;
  g.IntakeValveToHead = 0.1;
  const WatchOutlines o = PlaceOutlines(files, g, 2, 1.6);
  const double seat = -(0.04 + 0.025 + 0.1);
  EXPECT_EQ(o.intakePort.y[24], seat);
  EXPECT_EQ(o.intakePort.y[36], seat);
  EXPECT_EQ(o.intakePort.y[26], -(0.04 + 0.025));  // still put on the head surface
  for (double y : o.intakePort.y) EXPECT_TRUE(std::isfinite(y));
}

// The two numbers passed after the path are the most points kept and the fewest accepted. Of the
// 45 pairs 40 are kept, and as points start at index 1, point 40 holds the pair 39, -39.
TEST(OutlineFileTest, ReadsPairsUpToTheLimitAndRefusesText) {
  TempFolder dir;
  Outline o;
  std::string message;
  std::string many;
  for (int n = 0; n < 45; ++n) many += std::to_string(n) + ", " + std::to_string(-n) + "\r\n";
  ASSERT_TRUE(ReadOutlineFile(dir.Write("many.dat", many), 40, 37, o, message)) << message;
  EXPECT_EQ(o.Points(), 40);
  EXPECT_EQ(o.x[40], 39);
  EXPECT_EQ(o.y[1], 0);
  EXPECT_EQ(o.y[2], -1);
  // A minimum of 1 rules out shortness as the reason: the word abc is what gets this file refused.
  EXPECT_FALSE(ReadOutlineFile(dir.Write("text.dat", "1,2\r\nabc,4\r\n"), 20, 1, o, message));
  EXPECT_NE(message.find("text.dat"), std::string::npos);
}

// An empty angle box counts as 0 and shows as a bare point. The intake angle is stored negative
// and in radians, so the two valves lean opposite ways.
TEST_F(WatchDataTest, GeometryComesFromTheBoxesAndTheHeadSpecs) {
  fx.WriteOrdinaryCycle();
  WatchInputs in = fx.Inputs(3000);
  in.boxes.intakeValveAngle = "15";
  in.boxes.exhaustValveAngle = "";
  ASSERT_TRUE(LoadWatchData(in, data, message)) << message;
  EXPECT_EQ(data.intakeTotalAngleText, "15.");
  EXPECT_EQ(data.exhaustTotalAngleText, ".");
  EXPECT_EQ(data.intakeBoxTop, 1200);
  EXPECT_EQ(data.geometry.ExhaustAngle, 0);
  EXPECT_NEAR(data.geometry.IntakeAngle, -15 * kWatchDegree, 1e-12);
  EXPECT_EQ(data.geometry.MirroredLayout, 0);
  EXPECT_EQ(data.intakeDiameterText, "2.02");

  in.boxes.intakeValveAngle = "10";
  in.boxes.intakeSecondaryAngle = "10";
  ASSERT_TRUE(LoadWatchData(in, data, message));
  EXPECT_EQ(data.intakeTotalAngleText, "14.");  // atan(sqrt(2) tan 10) = 13.96
  EXPECT_EQ(data.intakeBoxTop, 2700);

  // The layout is mirrored by a ports value of 1 or by chamber designs 2 and 9, but not by 0 or 3.
  // A mirrored exhaust port has 37 points instead of 25, so code that indexes the outline has to
  // know which layout it holds.
  for (auto [ports, chamber, mirrored] :
       {std::tuple{0, 0, 0}, {1, 0, 1}, {0, 2, 1}, {0, 3, 0}, {0, 9, 1}}) {
    in.specs.intakeValvesPorts = ports;
    in.specs.chamberDesign = chamber;
    ASSERT_TRUE(LoadWatchData(in, data, message));
    EXPECT_EQ(data.geometry.MirroredLayout, mirrored) << ports << " " << chamber;
    EXPECT_EQ(data.outlines.exhaustPort.Points(), mirrored ? 37 : 25);
  }
}

// Points 26 and 37 of the intake port and 15 and 25 of the exhaust port belong on the head surface
// at -0.065, however deep the seat is. For a distance of .1 the seat lies at -0.165; for 0 it
// coincides with the surface.
TEST_F(WatchDataTest, OutlinesMeetTheHeadSurfaceWhateverTheValveToHeadDistance) {
  fx.WriteOrdinaryCycle();
  for (const char* toHead : {"0", ".1", ".3"}) {
    WatchInputs in = fx.Inputs(3000);
    in.boxes.intakeValveToHead = toHead;
    in.boxes.exhaustValveToHead = toHead;
    ASSERT_TRUE(LoadWatchData(in, data, message));
    const double head = -(0.04 + 0.025);
    const double seat = head - std::stod(std::string("0") + toHead);
    EXPECT_NEAR(data.outlines.intakePort.y[26], head, 1e-9);
    EXPECT_NEAR(data.outlines.intakePort.y[37], head, 1e-9);
    EXPECT_NEAR(data.outlines.intakePort.y[34], seat, 1e-9);
    EXPECT_NEAR(data.outlines.exhaustPort.y[15], head, 1e-9);
    EXPECT_NEAR(data.outlines.exhaustPort.y[25], head, 1e-9);
    // The closed valve's face sits on the seat.
    EXPECT_NEAR(data.outlines.intakeValve.y[7], seat, 1e-9);
  }
}

TEST_F(WatchDataTest, MinimumClearanceIgnoresStepZeroAndWarnsBelowTheGoal) {
  fx.WriteOrdinaryCycle();
  WatchInputs in = fx.Inputs(3000);
  in.boxes.intakeValveAngle = "0";
  ASSERT_TRUE(LoadWatchData(in, data, message));
  double least = 10;
  for (int s = 1; s < 180; ++s)
    least = std::min(least, ValveClearanceAt(data.cycle, data.geometry, s).intake);
  EXPECT_EQ(data.intakeMinClearance.text, FormatMask(least, "#.000"));
  EXPECT_EQ(data.intakeMinClearance.colour, kIntakeColour);

  in.clearanceGoals[0] = least;  // equal to the goal: normal colour
  ASSERT_TRUE(LoadWatchData(in, data, message));
  EXPECT_EQ(data.intakeMinClearance.colour, kIntakeColour);
  // The warning needs a minimum strictly below the goal: a goal 0.001 higher turns the intake red,
  // and a goal of 10 does so for the exhaust.
  in.clearanceGoals[0] = least + 0.001;
  in.clearanceGoals[1] = 10;
  ASSERT_TRUE(LoadWatchData(in, data, message));
  EXPECT_EQ(data.intakeMinClearance.colour, kWarningColour);
  EXPECT_EQ(data.exhaustMinClearance.colour, kWarningColour);
}

}  // namespace
}  // namespace vm::testing
