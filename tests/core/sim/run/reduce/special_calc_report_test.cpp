/*
 * Checks the fixed-width text lines that BuildSpecialCalcs leaves in the run results, against
 * figures worked out by hand or recomputed in the test. The fixture writes a label template into a
 * temporary folder, fills the inputs for a V8 and marks the report lines; a test then changes
 * inputs, calls Build and compares whole lines or column slices. Inputs and preferences must
 * therefore be set before Build, while the results and the spec store are read after it. A second
 * fixture turns the suggestion lines on, and a third swaps in the shipped template to check that
 * its labels leave free the columns that other readers use.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/number_forms.h"
#include "platform/text_file.h"
#include "sim/run/reduce/special_calc_line.h"
#include "sim/run/reduce/special_calcs.h"
#include "support/temp_folder.h"

namespace vm {
namespace {

// Cuts as well as fills: text longer than the width loses its end, so the result has exactly that
// width.
std::string Pad(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

// A template whose 54 items name their own place: "L3A", "L3B", ...
std::vector<std::string> FixtureItems() {
  std::vector<std::string> items{"Line two heading"};
  for (int l = 3; l <= 13; ++l) {
    items.push_back("L" + std::to_string(l) + "A");
    items.push_back("L" + std::to_string(l) + "B");
  }
  items.push_back("Line fifteen heading");
  for (int l = 16; l <= 19; ++l) {
    items.push_back("L" + std::to_string(l) + "A");
    items.push_back("L" + std::to_string(l) + "B");
  }
  items.insert(items.end(), {"Suggestions at ", "tail", "In ", " port", " per cyl"});
  items.insert(items.end(), {"L23A", "L23B", "L24A", "L24B"});
  items.insert(items.end(), {"Ex ", " port", " per cyl"});
  items.insert(items.end(), {"L26A", "L26B", "L27A", "L27B", "Cam for ", " RPM"});
  items.insert(items.end(), {"L29A", "L29B", "L30A", "L30B"});
  return items;
}

// The quotes keep the leading and trailing blanks of items such as " port" and "In ", which the
// report joins without adding any of its own.
std::string TemplateFile(const std::vector<std::string>& items) {
  std::string file;
  for (const std::string& item : items) file += "\"" + item + "\"\r\n";
  return file;
}

// Many expected strings below are worked from these values, so changing one breaks several tests.
// Advertised opening 340 and closing 600 give the intake's 260 degrees, for example, and 120 to
// 380 gives the exhaust the same.
SpecialCalcInputs V8Inputs() {
  SpecialCalcInputs in;
  in.IntakeTimeArea = 25.04;
  in.ExhaustTimeArea = 21.3;
  in.OverlapTimeArea = 1.23;
  in.IntakeAdvertisedOpen = 340;
  in.IntakeAdvertisedClose = 600;
  in.ExhaustAdvertisedOpen = 120;
  in.ExhaustAdvertisedClose = 380;
  in.IntakeLastOpenAngle = 600;
  in.IntakeLastOpenLift = 0.006;
  in.IntakeMeanAreaRatio = 0.412;
  in.ExhaustMeanAreaRatio = 0.398;
  in.IntakeLobeArea = 45.2;
  in.ExhaustLobeArea = 43.1;
  in.IntakeCentre = 106;
  in.ExhaustCentre = 114;
  in.IntakeOpening = 4;
  in.ExhaustOpening = 44;
  in.IntakeClosing = 40;
  in.ExhaustClosing = 4;
  in.CylinderDisplacement = 43.98;
  in.CompressionRatio = 10;
  in.StrokeInches = 3.5;
  in.RodToCrankRadius = 5.7 / 1.75;
  in.CylinderCount = 8;
  in.BaroPressurePsi = 14.7;
  in.IntakePortCount = 1;
  in.IntakePathLength = 12;
  in.RunnerTuningConstant = 75000;
  in.ExhaustPortCount = 1;
  in.PistonArea = 12.566;
  in.IntakeLobeLiftInUse = 0.33;
  in.ExhaustLobeLiftInUse = 0.32;
  in.TuningPeakRpm = 5200;
  in.MachIndexPerRpm = 0.45 / 5000;
  in.ExhaustOpen200 = 150;
  in.ExhaustClose200 = 330;
  in.IntakeOpen200 = 390;
  in.IntakeClose200 = 568;
  in.MixtureQuality = 0.95;
  in.IntakeRockerRatio = 1.5;
  in.ExhaustRockerRatio = 1.5;
  in.IntakeLashInUse = 0.006;
  in.ExhaustLashInUse = 0.006;
  in.IntakeLiftAtTdc = 0.02;
  in.ExhaustLiftAtTdc = 0.025;
  return in;
}

// Restates the expected formula apart from the code under test. With the V8 inputs the bracket is
// about 9.28 and the mixture factor about 1.026, so the result is about 20.5, inside the 3 to 25
// limits.
double Estimate(const SpecialCalcInputs& in) {
  double e = 30 - (1 / in.MixtureQuality + 1) * 0.5 * std::sqrt(10 / in.CompressionRatio) *
                      (22.623 * std::sqrt(in.OverlapTimeArea / in.CylinderDisplacement) + 5.5);
  return std::clamp(e, 3.0, 25.0);
}

class SpecialCalcReportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder.Write("TEXT/SPCLCTTL.TXT", TemplateFile(FixtureItems()));
    // The marker shows which lines a build leaves alone: a line it does not write still reads
    // "kept" afterwards.
    for (auto& line : results.SpecialCalcLines) line = Pad("kept", 75);
    engine.SpecStore[slot::RecommendationRpm] = "6500";
  }
  // The engine is passed along with the results because a build can also change its specs, as the
  // low RPM test shows.
  void Build() { BuildSpecialCalcs(in, engine, prefs, results, folder.path()); }
  const std::string& Line(int i) const { return results.SpecialCalcLines[i]; }

  testing::TempFolder folder;
  SpecialCalcInputs in = V8Inputs();
  EngineData engine;
  Preferences prefs;
  RunResults results;
};

TEST_F(SpecialCalcReportTest, WithoutSuggestionsLinesOneToNineteenAreWritten) {
  Build();
  EXPECT_EQ(Line(0), Pad("kept", 75));
  EXPECT_EQ(Line(1), std::string(75, ' '));
  EXPECT_EQ(Line(2), Pad("Line two heading", 75));
  // The usual layout is 26 + 13 + 22 + 8 characters and then the last figure, padded to 75. The
  // inputs 1.23 and 25.04 appear rounded to one decimal.
  EXPECT_EQ(Line(3),
            Pad(Pad("L3A", 26) + Pad("1.2", 13) + Pad("L3B", 22) + Pad("25.0", 8) + "21.3", 75));
  EXPECT_EQ(Line(14), std::string(75, ' '));
  EXPECT_EQ(Line(15), Pad("Line fifteen heading", 75));
  for (int i = 1; i <= 19; ++i) EXPECT_EQ(Line(i).size(), 75u) << i;
  for (int i = 20; i < kSpecialCalcLineCount; ++i) EXPECT_EQ(Line(i), Pad("kept", 75)) << i;
}

TEST_F(SpecialCalcReportTest, ValveEventLines) {
  Build();
  // Overlap is exhaust closing less intake opening, 380 - 340 = 40; both durations are 260.
  EXPECT_EQ(Line(6),
            Pad(Pad("L6A", 26) + Pad("40", 13) + Pad("L6B", 22) + Pad("260", 8) + "260", 75));
  // The closings count from the dead centres: 600 - 540 = 60 for the intake and 380 - 360 = 20 for
  // the exhaust.
  EXPECT_EQ(Line(8), Pad(Pad("L8A", 26) + Pad(" ", 13) + Pad("L8B", 22) + Pad("60", 8) + "20", 75));
  // Duration is 180 plus opening plus closing: 180 + 4 + 40 = 224 and 180 + 44 + 4 = 228. There is
  // no first figure, so the label takes its 13 columns too.
  EXPECT_EQ(Line(9), Pad(Pad("L9A", 39) + Pad("L9B", 22) + Pad("224", 8) + "228", 75));
  // Two figures share the left half, so the label has 23 columns instead of 26. They are the
  // durations at 200: 568 - 390 = 178 and 330 - 150 = 180.
  EXPECT_EQ(Line(10), Pad(Pad(Pad("L10A", 23) + "178", 31) + Pad("180", 8) + Pad("L10B", 22) +
                              Pad("4", 8) + "44",
                          75));
  // Valve lift is lobe lift times rocker ratio less lash: 0.33 x 1.5 - 0.006 = 0.489 and 0.32 x
  // 1.5 - 0.006 = 0.474.
  EXPECT_EQ(Line(13).substr(23, 16), Pad("0.489", 8) + Pad("0.474", 8));
}

TEST_F(SpecialCalcReportTest, AMissingOpeningAt200ShowsZeroDuration) {
  // Zero stands for an angle that was not found; a plain subtraction would print 568 here.
  in.IntakeOpen200 = 0;
  Build();
  EXPECT_EQ(Line(10).substr(23, 8), Pad("0", 8));
}

TEST_F(SpecialCalcReportTest, EngineFiguresAndTheEstimate) {
  Build();
  // Clearance volume is displacement over compression ratio less one, 10 - 1 = 9.
  const double vc = 43.98 / 9;
  // 43.98 x 8 cylinders is 351.84 cubic inches, and times 16.39 that is 5766.7 cubic centimetres.
  EXPECT_EQ(Line(16),
            Pad("L16A", 26) + Pad("5766.7", 13) + Pad("L16B", 27) + Pad("351.84", 8) + " ");
  EXPECT_EQ(Line(18).substr(66, 8), Pad(FormatWithDecimals(16.39 * vc, 1), 8));
  EXPECT_EQ(Line(19), Pad("L19A", 26) + Pad("5200", 13) + Pad("L19B", 27) +
                          Pad(FormatWithDecimals(Estimate(in), 1), 8) + " ");
  EXPECT_DOUBLE_EQ(results.VehicleLinkValue, Estimate(in));
}

TEST_F(SpecialCalcReportTest, NoTuningPeakShowsNa) {
  in.TuningPeakRpm = 0;
  Build();
  EXPECT_EQ(Line(19).substr(26, 13), Pad("na", 13));
}

TEST_F(SpecialCalcReportTest, TheEstimateStaysWithinThreeToTwentyFive) {
  in.OverlapTimeArea = 400;  // far below 3
  Build();
  EXPECT_EQ(results.VehicleLinkValue, 3);
  EXPECT_EQ(Line(19).substr(66, 8), Pad("3.0", 8));

  in.OverlapTimeArea = 0;
  in.MixtureQuality = 1;
  in.CompressionRatio = 40;  // 30 - 2.75
  Build();
  EXPECT_EQ(results.VehicleLinkValue, 25);
}

TEST_F(SpecialCalcReportTest, AMissingCloseAngleFallsBackToOneStepBeyondTheLastLift) {
  in.IntakeAdvertisedClose = 601;
  Build();
  // These must be copies, because Line returns a reference into the results that the second Build
  // overwrites.
  const std::string expected17 = Line(17), expected8 = Line(8);
  in.IntakeAdvertisedClose = 0;  // 600 + 2 - 2 x 0.003 / 0.006 = 601
  Build();
  EXPECT_EQ(Line(17), expected17);
  EXPECT_EQ(Line(8), expected8);
  EXPECT_EQ(Line(8).substr(61, 8), Pad("61", 8));
}

TEST_F(SpecialCalcReportTest, DynamicCompressionFromTheIntakeClosing) {
  Build();
  // The intake closes at 600, which is 120 degrees before the top dead centre at 720. The crank
  // radius is 1.75, half the stroke, and x is the piston's distance from the top. The ratio comes
  // to about 8.28.
  const double n = 5.7 / 1.75, theta = 0.01745 * 120;
  const double x =
      1.75 * ((n + 1) - std::cos(theta) - std::sqrt(n * n - std::sin(theta) * std::sin(theta)));
  const double vc = 43.98 / 9;
  const double dcr = (vc + x / 3.5 * 43.98) / vc;
  EXPECT_EQ(Line(17).substr(26, 13), Pad(FormatWithDecimals(dcr, 2), 13));
  // Compression with exponent 1.3 from the barometer, less the barometer itself, gives a gauge
  // pressure of about 215 psi.
  EXPECT_EQ(Line(18).substr(26, 13),
            Pad(FormatWithDecimals(14.7 * std::pow(dcr, 1.3) - 14.7, 0), 13));
}

class SuggestionsTest : public SpecialCalcReportTest {
 protected:
  void SetUp() override {
    // The base set-up has to be called explicitly, since this override replaces it and the
    // template and markers would otherwise be absent.
    SpecialCalcReportTest::SetUp();
    prefs.Prefs[kPrefEstimateStartingPoints] = 1;
  }
};

TEST_F(SuggestionsTest, ALowSuggestionRpmBecomes5000InTheSpecs) {
  for (const char* text : {"300", "abc"}) {
    // Set anew for each text, because the build before it has replaced the spec with "5000".
    engine.SpecStore[slot::RecommendationRpm] = text;
    Build();
    EXPECT_EQ(engine.SpecStore[slot::RecommendationRpm], "5000");
    EXPECT_EQ(Line(21).substr(0, 19), "Suggestions at 5000");
    EXPECT_EQ(Line(28).substr(0, 16), "Cam for 5000 RPM");
  }
}

TEST_F(SuggestionsTest, DashesAfterTheRpmFitTheLine) {
  struct Case {
    std::size_t prefix;
    const char* dashes;
  } cases[] = {{15, "--"}, {44, "-"}, {47, ""}};
  for (const Case& c : cases) {
    std::vector<std::string> items = FixtureItems();
    // Item 32 is the text before the RPM. Lengthening it leaves less room, and the expected dashes
    // fall from two to one to none while the line stays at 75.
    items[32] = std::string(c.prefix, 'P');
    folder.Write("TEXT/SPCLCTTL.TXT", TemplateFile(items));
    Build();
    EXPECT_EQ(Line(21), Pad(std::string(c.prefix, 'P') + "6500  " + c.dashes + "tail", 75));
  }
}

TEST_F(SuggestionsTest, PortCountsReadAsOneOrTwo) {
  // Any count above one is expected to read as 2, so 3 gives "2 ports"; the plural s goes between
  // two template items.
  in.IntakePortCount = 3;
  in.ExhaustPortCount = 1;
  Build();
  EXPECT_EQ(Line(22), Pad("In 2 ports per cyl", 75));
  EXPECT_EQ(Line(25), Pad("Ex 1 port per cyl", 75));
}

TEST_F(SuggestionsTest, RunnerAndHeaderLines) {
  Build();
  const double rpm = 6500;
  // The tuning relation solved for area: (6500 / 75000)^2 x 43.98 x 12 is about 3.96, and the
  // circle of that area is about 2.25 across.
  const double area24 = std::pow(rpm / 75000, 2) * 43.98 * 12;
  EXPECT_EQ(Line(24), Pad(Pad("L24A", 26) + Pad("12.0", 13) + Pad("L24B", 22) +
                              Pad(FormatWithDecimals(area24, 2), 8) +
                              FormatWithDecimals(std::sqrt(4 * area24 / 3.1416), 2),
                          75));
  const double area26 = rpm * 43.98 / 360 / 300;
  // The 260 is the advertised duration, and the length comes to about 34.5.
  const double length26 = 1102.0 * 260 / rpm + 3716.0 / 260 - 12 - 77401 / rpm;
  const double dia26 = std::sqrt(4 * area26 / 3.1416);
  EXPECT_EQ(Line(26).substr(26, 13), Pad(FormatWithDecimals(length26, 1), 13));
  // The diameter plus 0.098 goes up to the next eighth: 1.836 + 0.098 = 1.934 becomes 2.000. A
  // value exactly on an eighth would still move up one.
  EXPECT_EQ(Line(27), Pad(Pad("L27A", 26) + Pad(FormatWithDecimals(0.48 * length26, 1), 13) +
                              Pad("L27B", 22) + Pad(" ", 8) +
                              FormatWithDecimals(std::floor(1 + 8 * (0.098 + dia26)) / 8, 3),
                          75));
  // Only the presence of figures is checked here; the fixture's labels hold no "na", so finding it
  // would mean the runner did not settle.
  EXPECT_NE(Line(23).find("L23B"), std::string::npos);
  EXPECT_EQ(Line(23).find("na"), std::string::npos);
}

TEST_F(SuggestionsTest, ARunnerThatCannotSettleShowsNa) {
  in.RunnerTuningConstant = 20000;
  Build();
  EXPECT_EQ(Line(23),
            Pad(Pad("L23A", 26) + Pad("na", 13) + Pad("L23B", 27) + Pad(" ", 8) + " ", 75));
}

TEST_F(SuggestionsTest, CamLinesCarryTheirMarks) {
  in.MachIndexPerRpm = 3.0 / 6500;  // a port far too small: the cam runs to its long limit
  Build();
  const std::string plain = Pad(Pad("L29A", 26) + Pad("320", 13) + Pad("L29B", 27) + "0.550", 75);
  ASSERT_EQ(plain[70], '0');  // the last digit of the lift gives way to the mark
  // The first mark lands at index 30, one blank after "320", and the second at index 70, over the
  // lift's last digit. The total stays 75.
  EXPECT_EQ(Line(29), plain.substr(0, 30) + "+" + plain.substr(31, 39) + "+    ");
}

TEST_F(SuggestionsTest, ClosingTexts) {
  Build();
  EXPECT_EQ(Line(31),
            Pad("Starting Point suggestions above may NOT give best performance and MUST", 75));
  EXPECT_EQ(Line(32),
            Pad("be refined through 'cut and try' running the program.  Runner Dimensions", 75));
  EXPECT_EQ(Line(33),
            Pad("are for Port PLUS Intake Manifold Runner or Exhaust Header Primary Pipe.", 75));
  for (int i = 34; i < kSpecialCalcLineCount; ++i) EXPECT_EQ(Line(i), Pad("kept", 75)) << i;
}

TEST_F(SuggestionsTest, AMissingTemplateStillGivesTheNumbers) {
  // SetUp has already written the template, so it must be removed before Build. Labels turn blank,
  // but the figures keep their columns and the closing texts, which are not template items, still
  // appear.
  std::filesystem::remove(folder.path() / "TEXT/SPCLCTTL.TXT");
  Build();
  EXPECT_EQ(Line(2), std::string(75, ' '));
  EXPECT_EQ(Line(3), Pad(Pad("", 26) + Pad("1.2", 13) + Pad("", 22) + Pad("25.0", 8) + "21.3", 75));
  EXPECT_EQ(Line(31).substr(0, 14), "Starting Point");
}

// The shipped template serves the report, the analysis report (which reads
// numbers at fixed columns), the on-screen and the printed definitions.
class ShippedTemplateTest : public SpecialCalcReportTest {
 protected:
  void SetUp() override {
    SpecialCalcReportTest::SetUp();
    auto bytes = ReadFileBytes(testing::ShippedDataDir() / "TEXT/SPCLCTTL.TXT");
    // A failed assertion leaves SetUp here, before the empty result is dereferenced below.
    ASSERT_TRUE(bytes);
    folder.Write("TEXT/SPCLCTTL.TXT", *bytes);
    items.clear();
    TextReader reader(*bytes);
    std::string item;
    while (!reader.AtEnd() && reader.ReadItem(item)) items.push_back(item);
  }
  static double Number(const std::string& text) { return LeadingNumber(text); }
  std::vector<std::string> items;
};

TEST_F(ShippedTemplateTest, HoldsTheFiftyFourItemsInTheirWidths) {
  ASSERT_EQ(items.size(), 54u);
  // The whole-line items are longer than a label so the definitions skip them.
  EXPECT_GT(items[0].size(), 40u);
  EXPECT_GT(items[23].size(), 40u);
  EXPECT_LE(items[0].size(), 75u);
  EXPECT_LE(items[23].size(), 75u);
  auto labelA = [&](int line) { return items[1 + 2 * (line - 3)]; };
  auto labelB = [&](int line) { return items[2 + 2 * (line - 3)]; };
  for (int line = 3; line <= 13; ++line) {
    std::size_t widthA = line == 9 ? 39 : line >= 10 ? 23 : 26;
    if (line == 3 || line == 4) widthA = 24;  // the analysis reads columns 25..32
    EXPECT_LE(labelA(line).size(), widthA) << line;
    EXPECT_LE(labelB(line).size(), 22u) << line;
  }
  for (int line = 16; line <= 19; ++line) {
    const std::string& a = items[24 + 2 * (line - 16)];
    const std::string& b = items[25 + 2 * (line - 16)];
    EXPECT_LE(a.size(), line == 17 ? 24u : 26u) << line;
    // Label B starts at index 39, and the last 12 of 75 columns start at 63, which leaves 24
    // characters.
    EXPECT_LE(b.size(), line == 16 || line == 19 ? 24u : 27u) << line;  // last 12 columns read
  }
  for (const std::string& item : items) {
    EXPECT_NE(item, " ");
  }
}

TEST_F(ShippedTemplateTest, TheDefinitionsFindTheLabelsOfTheFigureLines) {
  // The definitions number the short items (40 characters or fewer) and
  // find the label of a box entry through a fixed remapping of its row.
  std::vector<std::string> labels;
  for (const std::string& item : items)
    if (item.size() <= 40) labels.push_back(item);
  auto labelOf = [&](int row) {
    int r = row >= 100 ? row - 5 : row >= 96 ? row - 6 : row >= 82 ? row - 4 : row;
    return labels.at(r - 53 - 1);
  };
  auto labelA = [&](int line) { return items[1 + 2 * (line - 3)]; };
  for (int line = 3; line <= 13; ++line) {
    EXPECT_EQ(labelOf(48 + 2 * line), labelA(line)) << line;
    EXPECT_EQ(labelOf(49 + 2 * line), items[2 + 2 * (line - 3)]) << line;
  }
  for (int line = 17; line <= 19; ++line) {
    EXPECT_EQ(labelOf(48 + 2 * line), items[24 + 2 * (line - 16)]) << line;
    EXPECT_EQ(labelOf(49 + 2 * line), items[25 + 2 * (line - 16)]) << line;
  }
}

TEST_F(ShippedTemplateTest, TheAnalysisFindsItsNumbersAtTheirColumns) {
  Build();
  // Columns count from 1 here, as the analysis counts them, hence the from - 1.
  auto columns = [&](int line, int from, int count) { return Line(line).substr(from - 1, count); };
  EXPECT_DOUBLE_EQ(Number(columns(3, 25, 8)), 1.2);
  // Exhaust over intake time area in per cent, to one decimal: 85.1.
  EXPECT_DOUBLE_EQ(Number(columns(4, 25, 8)), std::round(1000 * 21.3 / 25.04) / 10);
  EXPECT_NEAR(Number(columns(17, 25, 8)), 8.0, 1.5);
  EXPECT_EQ(columns(17, 25, 2), "  ");
  EXPECT_DOUBLE_EQ(Number(Line(16).substr(75 - 12)), 351.84);
  EXPECT_DOUBLE_EQ(Number(Line(19).substr(75 - 12)), std::round(10 * Estimate(in)) / 10);
  // Label text in these three columns would come before the figure in the 12-column slice, and the
  // number could no longer be read from its start.
  EXPECT_EQ(Line(16).substr(63, 3), "   ");
  EXPECT_EQ(Line(19).substr(63, 3), "   ");
}

TEST_F(ShippedTemplateTest, SuggestionLinesFitTheirWidth) {
  prefs.Prefs[kPrefEstimateStartingPoints] = 1;
  Build();
  for (int i = 20; i <= 33; ++i) {
    EXPECT_EQ(Line(i).size(), 75u);
  }
  EXPECT_EQ(Line(21).substr(0, 34), "Starting Point Suggestions at 6500");
  EXPECT_EQ(Line(22), Pad("Intake Port + Runner, for 1 Port per Cylinder:", 75));
}

}  // namespace
}  // namespace vm
