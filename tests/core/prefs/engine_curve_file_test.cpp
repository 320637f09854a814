// The engine curve file for the shipped V8 and a three-point run: line
// counts, the displacement in both units, the fuel economy program's engine
// details, the weather lines, and where and how the file is written.
#include "prefs/engine_curve_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/spec_slots.h"
#include "platform/text_file.h"
#include "prefs/vehicle_programs.h"
#include "support/shown_results_fixture.h"
#include "support/temp_folder.h"

namespace vm {
namespace {

// Checks the text lines that make up an engine curve file, and then the writing of them. The
// fixture starts from the engine its base class sets up, plants a three-point run in the grid, and
// has Lines() turn engine, preferences, grid and the figure 12.34 into the lines for one program
// number. A test changes spec texts through Set() and asks for the lines again, so each call sees
// the specs as they then stand. Lines are compared by index, so a line added to the layout shifts
// those after it. The writing is tested apart, on temporary folders and without the fixture.
class EngineCurveFileTest : public testing::ShownResultsTest {
 protected:
  EngineCurveFileTest() {
    // Each row is one speed with its torque and power, which agree with each other: 380.2 x 3000 /
    // 5252 = 217.2.
    const char* points[3][3] = {
        {"3000", "380.2", "217.2"}, {"4000", "401.5", "305.8"}, {"5000", "372.9", "355.0"}};
    // The points go into grid columns 1 to 3, their three values into rows 0 to 2; column 0 is not
    // touched here.
    for (int c = 0; c < 3; ++c)
      for (int r = 0; r < 3; ++r) grid.SetText(r, c + 1, points[c][r]);
  }
  std::vector<std::string> Lines(int program) {
    return EngineCurveLines({engine, prefs, grid, 12.34}, program);
  }
  std::vector<std::string> Weather() {
    // Kept in a variable because both iterators below must come from the same vector.
    const std::vector<std::string> lines = Lines(0);
    return {lines.begin() + 2, lines.begin() + 6};
  }
  void Set(int slot, const char* text) { engine.SpecStore[slot] = text; }
};

TEST_F(EngineCurveFileTest, DragProgramGetsDisplacementWeatherAndCurve) {
  const std::vector<std::string> lines = Lines(0);
  ASSERT_EQ(lines.size(), 66u);
  EXPECT_EQ(lines[0], "VMP");
  EXPECT_EQ(lines[1], "349.8");
  EXPECT_EQ(lines[6], "3000");
  EXPECT_EQ(lines[7], "380.2");
  EXPECT_EQ(lines[14], "355.0");
  for (std::size_t i = 15; i < lines.size(); ++i) EXPECT_EQ(lines[i], "") << i;
}

TEST_F(EngineCurveFileTest, MillimetreSpecsAreWrittenInInches) {
  prefs.Prefs[kPrefMetricUnits] = 1;
  // In inches these are 101.6 / 25.4 = 4 and 88.392 / 25.4 = 3.48, so eight cylinders give 0.7854
  // x 4 x 4 x 3.48 x 8, or 349.8, as in the test above.
  Set(slot::Bore, "101.6");
  Set(slot::Stroke, "88.392");
  const std::vector<std::string> lines = Lines(kFuelEconomyProgram);
  EXPECT_EQ(lines[1], "349.8");
  // A whole number keeps its decimal point but gets no zeros after it.
  EXPECT_EQ(lines[4], "4.");
  EXPECT_EQ(lines[5], "3.48");
}

TEST_F(EngineCurveFileTest, FuelEconomyProgramGetsTheEngineDetails) {
  Set(slot::BearingSize, "2.5");
  Set(slot::PistonRings, "2");
  Set(slot::PistonSkirt, "1");
  Set(slot::CoolingFan, "4");
  Set(slot::WaterPumpDrive, "2");
  Set(slot::CoolantTemp, "190");
  Set(slot::SuperchargerType, "0");
  const std::vector<std::string> lines = Lines(kFuelEconomyProgram);
  ASSERT_EQ(lines.size(), 81u);
  EXPECT_EQ(lines[8], "15.50");
  EXPECT_EQ(lines[9], "1");
  EXPECT_EQ(lines[10], "190");
  // The 12.34 that Lines() passes in, cut to one decimal.
  EXPECT_EQ(lines[13], "12.3");
  EXPECT_EQ(lines[14], "");  // fan index 4: the mask prints zero as nothing
  EXPECT_EQ(lines[15], "0");
  EXPECT_EQ(lines[16], "2");
  EXPECT_EQ(lines[21], "3000");
}

TEST_F(EngineCurveFileTest, SuperchargerFigureByKind) {
  Set(slot::RootsDisplacement, "349.8");
  Set(slot::RootsCount, "0");
  Set(slot::RootsBeltRatio, "1");
  Set(slot::RootsFriction, "3");
  Set(slot::CentIslandCfm, "7206");
  Set(slot::CentCount, "0");
  Set(slot::CentGearRatio, "1");
  Set(slot::CentBeltRatio, "1");
  Set(slot::CentMechEfficiency, "2");
  const struct {
    const char* type;
    const char* figure;
  } cases[] = {{"1", ".9"}, {"2", "2.06"}, {"4", "2.06"}, {"3", "0"}};
  for (const auto& c : cases) {
    Set(slot::SuperchargerType, c.type);
    EXPECT_EQ(Lines(kFuelEconomyProgram)[15], c.figure) << c.type;
  }
  // With no bore there is no displacement, and the figure comes out blank instead of as a number.
  Set(slot::Bore, "0");
  Set(slot::SuperchargerType, "1");
  EXPECT_EQ(Lines(kFuelEconomyProgram)[15], "");
}

TEST_F(EngineCurveFileTest, WeatherLinesByMode) {
  Set(slot::WeatherMode, "0");
  EXPECT_EQ(Weather(), (std::vector<std::string>{"29.92", "60", "0", "0"}));
  Set(slot::WeatherMode, "1");
  EXPECT_EQ(Weather(), (std::vector<std::string>{"29.6", "77", "49", "0"}));
  Set(slot::WeatherMode, "2");
  // The trailing space must come back: in mode 2 the user's texts are passed on as typed, while
  // modes 0 and 1 give fixed values.
  Set(slot::BaroPressure, "28.50 ");
  Set(slot::IntakeAirTemp, "85");
  Set(slot::DewPoint, "40");
  Set(slot::Elevation, "5280");
  EXPECT_EQ(Weather(), (std::vector<std::string>{"28.50 ", "85", "40", "5280"}));
}

TEST(WriteEngineCurveFile, WritesCrLfLinesOnlyIntoAnExistingFolder) {
  testing::TempFolder folder;
  testing::TempFolder programFolder;
  const std::string dir = folder.path().string();
  EXPECT_TRUE(WriteEngineCurveFile(dir, {"VMP", "349.8"}));
  EXPECT_EQ(folder.Read("engcurve.qrv"), "VMP\r\n349.8\r\n");
  // The folder may end in a separator or not. The second write replaces the first, so no line of
  // the longer text is left over.
  EXPECT_TRUE(WriteEngineCurveFile(dir + "/", {"VMP"}));
  EXPECT_EQ(folder.Read("engcurve.qrv"), "VMP\r\n");

  std::string error;
  // A missing folder is an error with a reason, and the attempt must not create it.
  EXPECT_FALSE(WriteEngineCurveFile(dir + "/missing/", {"VMP"}, &error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "missing"));
}

}  // namespace
}  // namespace vm
