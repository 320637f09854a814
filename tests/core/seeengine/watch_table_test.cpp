// The cycle table file WatchDat.TMP.
#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "seeengine/watch_data.h"
#include "seeengine/watch_table_file.h"
#include "watch_fixture.h"

namespace vm::testing {
namespace {

// Splits at CR LF only. A rest without that ending gets a visible mark, so "A\r\nB" gives "A" and
// "B<no CR LF>" and fails a comparison. A closing CR LF adds no empty line.
std::vector<std::string> CrLfLines(const std::string& bytes) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < bytes.size()) {
    const size_t end = bytes.find("\r\n", start);
    if (end == std::string::npos) {
      lines.push_back(bytes.substr(start) + "<no CR LF>");
      break;
    }
    lines.push_back(bytes.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

TEST(WatchTableTest, HeadingsAndOrdinaryLinesKeepTheirColumns) {
  WatchFixture fx;
  fx.WriteOrdinaryCycle();
  WatchData data;
  std::string message;
  ASSERT_TRUE(LoadWatchData(fx.Inputs(6500), data, message)) << message;
  EXPECT_EQ(data.tableProblem, "");
  const auto lines = CrLfLines(fx.home.Read("WatchDat.TMP"));
  // Four heading lines and one line for each of the 180 steps.
  ASSERT_EQ(lines.size(), 184u);
  EXPECT_EQ(lines[0], "RPM =  6500    (data in inches)");
  EXPECT_EQ(lines[1], "Crank  Piston  Int   Exh   Int   Exh   Cyl   Cyl   Int   Exh");
  EXPECT_EQ(lines[2], "Deg    Depth   Lift  Lift  PSI   PSI   Temp  PSI   Clear Clear");
  EXPECT_EQ(lines[3], std::string(62, ' '));
  for (size_t n = 4; n < lines.size(); ++n) EXPECT_EQ(lines[n].size(), 63u) << lines[n];
  // Crank 180 degrees: the piston at the bottom of its 3.48 in stroke.
  EXPECT_EQ(lines[4 + 44].substr(0, 15), "    180   3.480");
}

TEST(WatchTableTest, WideValuesGetABlankBeforeThem) {
  WatchCycle c;
  WatchGeometry g;
  g.Gasket = 0.04;
  c.CrankAngle[0] = 364;
  c.CylPressure[0] = 1000;
  c.IntakePortPressure[0] = 14.7f;
  c.PistonDepth[0] = 0.01f;
  c.IntakeLift[0] = 0.15f;  // clearance .04 + .01 - .15 = -.1
  c.IntakeActualLift[0] = 0.15f;
  const auto lines = CrLfLines(WatchTableText(6500, c, g));
  // The last columns are six wide. "1000.0" and "-0.100" fill all six, so each gets an extra blank
  // and the line grows from 63 to 65. The exhaust clearance is .04 + .01 - 0 = .05.
  EXPECT_EQ(lines[4], "    364    .010  .150  .000  14.7   0.0     0 1000.0 -0.100 0.050");
  EXPECT_EQ(lines[5].size(), 63u);
}

TEST(WatchTableTest, MillimetreModeWritesTheSameBytes) {
  WatchFixture fx;
  fx.WriteOrdinaryCycle();
  WatchData data;
  std::string message;
  ASSERT_TRUE(LoadWatchData(fx.Inputs(3000), data, message));
  const std::string inches = fx.home.Read("WatchDat.TMP");

  // The same engine in millimetres: a 1.016 gasket is .04 in and a 101.6 bore is 4 in. The table
  // must come out in inches either way.
  WatchInputs mm = fx.Inputs(3000);
  mm.boxes.gasketThickness = "1.016";
  mm.boxes.deckClearance = ".635";
  mm.boxes.exhaustValveToHead = "3.048";
  mm.boxes.intakeValveToHead = "2.54";
  mm.specs.metric = true;
  mm.specs.bore = 101.6;
  mm.specs.intakeValveDiameter = 51.308;
  mm.specs.exhaustValveDiameter = 40.64;
  ASSERT_TRUE(LoadWatchData(mm, data, message));
  EXPECT_EQ(fx.home.Read("WatchDat.TMP"), inches);
  // Only the table is converted; the diameter text stays in the unit of the input.
  EXPECT_EQ(data.intakeDiameterText, "51.308");
}

TEST(WatchTableTest, AFailedWriteKeepsTheOldTableAndSaysWhy) {
  WatchFixture fx;
  fx.WriteOrdinaryCycle();
  WatchInputs in = fx.Inputs(3000);
  in.tableFile = fx.home.path() / "no such folder" / "WatchDat.TMP";
  WatchData data;
  std::string message;
  // A table that cannot be written does not fail the load. The reason goes to tableProblem, so
  // callers must look there as well as at the result.
  ASSERT_TRUE(LoadWatchData(in, data, message));
  EXPECT_NE(data.tableProblem.find("WatchDat.TMP"), std::string::npos) << data.tableProblem;
}

}  // namespace
}  // namespace vm::testing
