/*
 * Tests how cam timing, lobe shape and head flow data become the valve lift and flow area tables
 * of a run. The Valves fixture holds the inputs and outputs of PrepareCamAndFlowTables; a test
 * changes some fields, calls Run, and reads the tables, the status and the messages shown. Lobes
 * are either generated from the .050 events or read from a file under CAMFILES, which CamFileSetup
 * adds to the fixture. Run rewrites the events, centre and lash in the sides, so a second run on
 * the same object would not start from the original inputs. A status of 0 means success and -20 a
 * stopped run.
 */
#include "sim/models/valves/cam_flow_setup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/spec_slots.h"
#include "platform/program_folder.h"
#include "platform/scripted_prompter.h"
#include "platform/text_file.h"
#include "sim/models/valves/flow_area_table.h"
#include "support/temp_folder.h"

namespace vm {
namespace {
namespace fs = std::filesystem;

// A small-block V8 head and a 224/234 hydraulic cam on a 110 degree lobe
// separation, intake centre 106.
EngineData Engine350() {
  EngineData engine;
  engine.SpecStore[slot::IntakeFlowTestPressure] = "28";
  engine.SpecStore[slot::ExhaustFlowTestPressure] = "28";
  engine.SpecStore[slot::IntakeUseCamFile] = "0";
  engine.SpecStore[slot::ExhaustUseCamFile] = "0";
  // Reference "0" rates the events at .050, "1" at .040 and "2" at the seat; the tests below
  // switch between them.
  engine.SpecStore[slot::CamTimingReference] = "0";
  const char* lifts[] = {".100", ".200", ".300", ".400", ".500", ".600"};
  const char* intake[] = {"68", "135", "190", "228", "248", "255"};
  const char* exhaust[] = {"55", "108", "150", "175", "188", "194"};
  // The first index is the side, 0 for intake and 1 for exhaust, and the second picks lift or
  // flow. Six rows are filled; the later ones stay at their defaults.
  for (int r = 0; r < 6; ++r) {
    engine.FlowTable[0][0][r] = engine.FlowTable[1][0][r] = lifts[r];
    engine.FlowTable[0][1][r] = intake[r];
    engine.FlowTable[1][1][r] = exhaust[r];
  }
  return engine;
}

// Events, centres and durations here belong together: 180 + 6 + 38 = 224 with centre 224 / 2 - 6 =
// 106, and 180 + 53 + 1 = 234 with centre 234 / 2 - 1 = 116. Expected angles in the tests rest on
// these, so change them as a set.
struct Sides {
  CamSideSpecs exhaust, intake;
  Sides() {
    exhaust.Opening = 53;  // 234 at .050, centre 116 before TDC
    exhaust.Closing = 1;
    exhaust.Lash = 0.006;
    exhaust.ValveDiameter = 1.6;
    exhaust.ValveCount = 1;
    exhaust.RunnerDiameter = 1.625;
    exhaust.PortCount = 1;
    exhaust.LobeLift = 0.31;
    exhaust.RockerRatio = 1.5;
    exhaust.RunnerFlowCoef = 0.9;
    intake.Opening = 6;  // 224 at .050, centre 106 after TDC
    intake.Closing = 38;
    intake.Lash = 0.006;
    intake.ValveDiameter = 2.02;
    intake.ValveCount = 1;
    intake.RunnerDiameter = 1.9;
    intake.PortCount = 1;
    intake.LobeLift = 0.3;
    intake.RockerRatio = 1.5;
    intake.RunnerFlowCoef = 0.85;
  }
};

// The prompter is declared before the scope that refers to it, so it is built first and destroyed
// last.
struct Valves {
  ScriptedPrompter prompter;
  ScopedPrompter scope{prompter};
  EngineData engine = Engine350();
  Preferences prefs;
  Sides sides;
  ValveTables tables;
  int16_t status = 0;
  std::filesystem::path programFolder;  // none: the lobes are generated
  void Run(const CamEditorInputs* editor = nullptr) {
    PrepareCamAndFlowTables(sides.exhaust, sides.intake, engine, prefs, programFolder, 2, tables,
                            status, editor);
  }
};

TEST(CamFlowSetup, GeneratedLobesArePlacedOnTheirCentres) {
  Valves s;
  s.Run();
  ASSERT_EQ(s.status, 0);
  EXPECT_TRUE(s.prompter.shown.empty());
  const ValveTables& t = s.tables;
  EXPECT_DOUBLE_EQ(s.sides.intake.Centre, 106);
  // The same centre seen from BDC: 180 - 116 = 64.
  EXPECT_DOUBLE_EQ(s.sides.exhaust.Centre, 64);  // after BDC
  EXPECT_EQ(s.sides.intake.Opening, 6);            // .050 events come back as they were
  EXPECT_EQ(s.sides.exhaust.Closing, 1);
  // The tables use cycle angles, with the intake measured from TDC at 360 and the exhaust from BDC
  // at 180. That puts the centres at 466 and 244.
  EXPECT_NEAR((t.IntakeOpenAngle + t.IntakeCloseAngle) / 2.0, 360 + 106, 1);
  EXPECT_NEAR((t.ExhaustOpenAngle + t.ExhaustCloseAngle) / 2.0, 180 + 64, 1);
  EXPECT_EQ(t.IntakeCloseAngle - t.IntakeOpenAngle, t.IntakeOpenDuration);
  EXPECT_GT(t.IntakeOpenDuration, 224);
  // Lash is measured at the valve, so at the lobe it takes 0.006 / 1.5 = 0.004 off the lift. The
  // expected peak is about 0.444.
  EXPECT_NEAR(*std::max_element(t.IntakeLiftTable.begin(), t.IntakeLiftTable.end()),
              1.5 * 1.01 * (0.3 - 0.004) * 0.991, 0.002);
  EXPECT_DOUBLE_EQ(t.IntakeLobeLiftInUse, 0.3);
  EXPECT_DOUBLE_EQ(t.ExhaustLobeLiftInUse, 0.31);
  EXPECT_NEAR(t.ExhaustValveTotalArea, 0.7854 * 1.6 * 1.6, 1e-12);
  EXPECT_NEAR(t.IntakeDurationAt200, 125, 3);

  // Entry k is driven k - 1 crank steps after the open angle: the valve
  // passes 0.050 in tappet lift at 6 before TDC (354) and 38 after BDC (578),
  // and the exhaust at 53 before BDC (127) and 1 after TDC (361).
  auto crossings = [](const LiftTable& lift, int openAngle, double at) {
    std::pair<double, double> found{0, 0};
    // Entry 1 sits at the open angle, so entry i - 1 lies 2 * (i - 2) degrees after it. Starting
    // at 2 makes entry 1 the first left-hand neighbour.
    for (int i = 2; i <= kLiftTableLast; ++i) {
      double a = lift[i - 1], b = lift[i];
      // Interpolates between neighbours two degrees apart. The result is used only when the pair
      // straddles the wanted lift, and then a and b differ.
      double angle = openAngle + 2 * (i - 2) + 2 * (at - a) / (b - a);
      if (found.first == 0 && a < at && b >= at) found.first = angle;
      // The fall is looked for only once the rise is found, and the break keeps a later ripple
      // from replacing it.
      if (found.first != 0 && a >= at && b < at) {
        found.second = angle;
        break;
      }
    }
    return found;
  };
  // A tappet lift of 0.050 is 0.075 at the valve with a 1.5 rocker, less the 0.006 lash, which
  // gives 0.069.
  auto intake = crossings(t.IntakeLiftTable, t.IntakeOpenAngle, 0.075 - 0.006);
  EXPECT_NEAR(intake.first, 354, 1.5);
  EXPECT_NEAR(intake.second, 578, 1.5);
  auto exhaust = crossings(t.ExhaustLiftTable, t.ExhaustOpenAngle, 0.075 - 0.006);
  EXPECT_NEAR(exhaust.first, 127, 1.5);
  EXPECT_NEAR(exhaust.second, 361, 1.5);
  EXPECT_GT(t.ExhaustDurationAt200, t.IntakeDurationAt200);
}

TEST(CamFlowSetup, FlowAreaRisesWithLift) {
  Valves s;
  s.Run();
  ASSERT_EQ(s.status, 0);
  for (bool exhaust : {false, true}) {
    const LiftTable& lift = exhaust ? s.tables.ExhaustLiftTable : s.tables.IntakeLiftTable;
    const FlowAreaTable& area =
        exhaust ? s.tables.ExhaustFlowAreaTable : s.tables.IntakeFlowAreaTable;
    // There is one entry for each two degrees with both ends included, so an opening of 280
    // degrees would fill entries 1 to 141.
    const int last = (exhaust ? s.tables.ExhaustCloseAngle - s.tables.ExhaustOpenAngle
                              : s.tables.IntakeOpenDuration) / 2 + 1;
    float maxArea = 0;
    for (int i = 1; i <= last; ++i) {
      EXPECT_GT(area[i], 0) << i;
      maxArea = std::max(maxArea, area[i]);
      // Compares every pair instead of neighbours, because lift rises and then falls: a point on
      // the closing side must obey the same rule as one on the opening side.
      for (int j = 1; j <= last; ++j)
        if (lift[i] < lift[j]) {
          EXPECT_LE(area[i], area[j]) << i << " " << j;
        }
    }
    EXPECT_FLOAT_EQ(maxArea, exhaust ? s.tables.ExhaustMaxFlowArea : s.tables.IntakeMaxFlowArea);
    // The entry just past closing has to be zero, so no flow area remains once the valve has shut.
    EXPECT_EQ(area[last + 1], 0);
  }
  FlowCoefTable coefs{};
  int16_t valves = 1;
  int16_t rows = BuildFlowCoefTable(s.engine, coefs, 1.6, valves, 1);
  // Builds the exhaust coefficients separately and reads them at a quarter of the valve diameter,
  // 1.6 / 4 = 0.4, to compare with the value the run stored.
  EXPECT_DOUBLE_EQ(s.tables.ExhaustQuarterLiftFlowCoef, QuarterLiftFlowCoef(coefs, rows, 0.4));
}

TEST(CamFlowSetup, EventsRatedAt040AreMovedTo050) {
  double open = 20, close = 50;
  // Both events move in by the same 5.5 degrees, 20 to 14.5 and 50 to 44.5, so the lobe centre
  // stays at 105 and the duration drops by 11.
  ConvertEventsTo050(open, close, 0.45, 4);
  EXPECT_DOUBLE_EQ(open, 14.5);
  EXPECT_DOUBLE_EQ(close, 44.5);

  Valves s;
  s.engine.SpecStore[slot::CamTimingReference] = "1";
  s.sides.intake.Opening = 20;
  s.sides.intake.Closing = 50;
  s.sides.intake.LobeLift = 0.45;
  // Lift 0.45 and profile type 4 repeat the arguments of the direct call above, so the full run
  // has to arrive at the same events.
  s.sides.intake.ProfileType = 4;
  s.Run();
  EXPECT_DOUBLE_EQ(s.sides.intake.Opening, 14.5);
  EXPECT_DOUBLE_EQ(s.sides.intake.Closing, 44.5);
}

TEST(CamFlowSetup, SeatTimedLobesAreBuiltFromTheir050Events) {
  Valves seat;
  seat.engine.SpecStore[slot::CamTimingReference] = "2";
  seat.sides.intake.Opening = 30;  // 280 at the seat
  seat.sides.intake.Closing = 70;
  seat.Run();
  ASSERT_EQ(seat.status, 0);
  const double open050 = seat.sides.intake.Opening, close050 = seat.sides.intake.Closing;
  EXPECT_LT(open050, 30);
  // Opening and closing must shift equally, or the conversion would move the lobe off its centre
  // of (70 - 30) / 2 + 90 = 110.
  EXPECT_NEAR(open050 - 30, close050 - 70, 1e-9);

  // Feeds the converted events back as plain .050 timing, the default reference. Both routes must
  // give the same lobe, entry for entry.
  Valves at050;
  at050.sides.intake.Opening = open050;
  at050.sides.intake.Closing = close050;
  at050.Run();
  // The seat pass's longer provisional curve may linger past the real one.
  const int last = at050.tables.IntakeOpenDuration / 2 + 1;
  EXPECT_EQ(at050.tables.IntakeOpenDuration, seat.tables.IntakeOpenDuration);
  for (int i = 0; i <= last; ++i)
    EXPECT_EQ(at050.tables.IntakeLiftTable[i], seat.tables.IntakeLiftTable[i]) << i;
  EXPECT_EQ(at050.tables.IntakeOpenAngle, seat.tables.IntakeOpenAngle);
}

TEST(CamFlowSetup, EmptyFlowTableStopsTheRun) {
  const std::string tail =
      " Flow Table is empty.  Either select the Use Single Flow Coef option or enter data "
      "into the flow table.";
  for (int side : {1, 0}) {
    Valves s;
    // A flow column of zeros counts as empty, just like the blank strings used for the intake
    // below.
    for (int r = 0; r < 8; ++r) s.engine.FlowTable[side][1][r] = "0";
    if (side == 1)  // both empty: the exhaust is told first, and only it
      for (int r = 0; r < 8; ++r) s.engine.FlowTable[0][1][r] = "";
    s.Run();
    EXPECT_EQ(s.status, -20);
    ASSERT_EQ(s.prompter.shown.size(), 1u);
    EXPECT_EQ(s.prompter.shown[0].text,
              std::string("Calculations are not possible because the Head's ") +
                  (side == 1 ? "Exhaust" : "Intake") + tail);
  }
}

TEST(CamFlowSetup, SingleFlowCoefficientNeedsNoFlowTable) {
  Valves s;
  for (int r = 0; r < 8; ++r) s.engine.FlowTable[1][1][r] = "";
  // The coefficient replaces the whole exhaust table, so the run gets past the blanked rows and
  // also reports 0.52 as the quarter-lift value.
  s.sides.exhaust.SingleFlowCoef = 0.52;
  s.Run();
  EXPECT_EQ(s.status, 0);
  EXPECT_DOUBLE_EQ(s.tables.ExhaustQuarterLiftFlowCoef, 0.52);
  EXPECT_GT(s.tables.ExhaustMaxFlowArea, 0);
}

TEST(CamFlowSetup, EditorModeBuildsOnlyTheLiftTables) {
  Valves s;
  s.engine = EngineData{};  // nothing of the store is read
  // Set without any file name: the editor call must not go looking for a cam file because of this
  // flag.
  s.engine.SpecStore[slot::IntakeUseCamFile] = "1";
  // The sevens are markers. A run with editor inputs has to leave the flow results alone, while
  // the lift results are still written.
  s.tables.IntakeFlowAreaTable.fill(7);
  s.tables.ExhaustQuarterLiftFlowCoef = 7;
  s.tables.IntakeMaxFlowArea = 7;
  CamEditorInputs editor;
  editor.IntakeDwellIndex = 4;  // 8 degrees
  s.Run(&editor);
  EXPECT_EQ(s.status, 0);
  EXPECT_TRUE(s.prompter.shown.empty());
  EXPECT_EQ(s.tables.IntakeFlowAreaTable[5], 7);
  EXPECT_EQ(s.tables.ExhaustQuarterLiftFlowCoef, 7);
  EXPECT_EQ(s.tables.IntakeMaxFlowArea, 7);
  EXPECT_GT(s.tables.IntakeDurationAt200, 0);

  Valves plain;
  plain.Run(nullptr);
  // The only intake input that differs is the dwell from the editor, so an equal duration would
  // mean it was ignored.
  EXPECT_NE(s.tables.IntakeOpenDuration, plain.tables.IntakeOpenDuration);
}

TEST(CamFlowSetup, LobeTooSmallToShapeStopsTheRun) {
  Valves run;
  // A lobe that rises only 0.04 never reaches the 0.050 at which its events are rated.
  run.sides.intake.LobeLift = 0.04;
  run.Run();
  EXPECT_EQ(run.status, -20);
  ASSERT_EQ(run.prompter.shown.size(), 1u);
  EXPECT_NE(run.prompter.shown[0].text.find("Intake lobe can not be shaped"), std::string::npos);

  Valves editor;  // the editor blanks its durations without a message
  editor.sides.exhaust.LobeLift = 0.04;
  // Passing editor inputs, even default ones, is what silences the message; the status still
  // reports the failure.
  CamEditorInputs inputs;
  editor.Run(&inputs);
  EXPECT_EQ(editor.status, -20);
  EXPECT_TRUE(editor.prompter.shown.empty());
}

// A run whose intake comes from a cam file in the program's CAMFILES.
struct CamFileSetup : Valves {
  testing::TempFolder folder;
  CamFileSetup() {
    // The shipped files are copied to a temporary folder, so tests can add damaged files beside
    // them without touching the originals. Only the intake flag is set, and the exhaust lobe is
    // still generated.
    fs::create_directories(folder.path() / "CAMFILES");
    for (const char* name : {"SB224INT.CAM", "SB224INT.OPN", "SB224INT.CLS", "SB224-234.C2D"})
      fs::copy_file(testing::ShippedDataDir() / "CAMFILES" / name,
                    folder.path() / "CAMFILES" / name);
    engine.SpecStore[slot::IntakeUseCamFile] = "1";
    programFolder = folder.path();
  }
};

TEST(CamFlowSetup, IntakeFromTheProgramsOwnCamFile) {
  CamFileSetup s;
  // Stray spaces and lower case must still find SB224INT.CAM, including where the file system
  // tells case apart.
  s.engine.SpecStore[slot::IntakeCamFile] = "  sb224int.cam ";
  s.sides.intake.Lash = 0;
  s.Run();
  ASSERT_EQ(s.status, 0);
  EXPECT_TRUE(s.prompter.shown.empty());
  EXPECT_DOUBLE_EQ(s.sides.intake.Lash, 0.0015);  // raised to 0.001 x rocker ratio
  EXPECT_NEAR(s.tables.IntakeLobeLiftInUse, 0.3, 0.0003);
  EXPECT_NEAR(180 + s.sides.intake.Opening + s.sides.intake.Closing, 224, 2);
  EXPECT_EQ(s.tables.IntakeCloseAngle, s.tables.IntakeOpenAngle + s.tables.IntakeOpenDuration);
  // The measured lobe has to land on the same centre as the generated one, 360 + 106 = 466.
  EXPECT_NEAR((s.tables.IntakeOpenAngle + s.tables.IntakeCloseAngle) / 2.0, 466, 3);
  EXPECT_GT(s.tables.IntakeMaxFlowArea, 0);
}

// The shipped blower cam's intake lobe, changed line by line.
std::vector<std::string> BlowerCamLines() {
  // An unreadable file becomes an empty string and so no lines, which the 402 line check in the
  // test then reports.
  std::string bytes =
      ReadFileBytes(testing::ShippedDataDir() / "CAMFILES/BBBLWINT.CAM").value_or("");
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < bytes.size();) {
    std::size_t end = bytes.find("\r\n", at);
    lines.push_back(bytes.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

// The end of the last line is a separate argument so that a file without its final line break can
// be made.
std::string Joined(const std::vector<std::string>& lines, const std::string& lastEnd = "\r\n") {
  std::string bytes;
  for (std::size_t i = 0; i < lines.size(); ++i)
    bytes += lines[i] + (i + 1 < lines.size() ? "\r\n" : lastEnd);
  return bytes;
}

TEST(CamFlowSetup, ItsOwnLayoutToleratesEndsButRefusesDamage) {
  auto lines = BlowerCamLines();
  ASSERT_EQ(lines.size(), 402u);
  auto without = [&](std::size_t index) {
    auto cut = lines;
    cut.erase(cut.begin() + static_cast<std::ptrdiff_t>(index));
    return Joined(cut);
  };
  auto with = [&](std::size_t index, const std::string& line) {
    auto longer = lines;
    longer.insert(longer.begin() + static_cast<std::ptrdiff_t>(index), line);
    return Joined(longer);
  };
  auto lift = [&](std::size_t index, const std::string& text) {
    auto changed = lines;
    changed[index] = " 180          " + text;
    return Joined(changed);
  };
  struct Case {
    const char* name;
    std::string bytes;
    const char* said;  // empty: the lobe reads as the shipped one
  };
  const std::vector<Case> cases = {
      {"as shipped", Joined(lines), ""},
      {"blank lines after the end", Joined(lines) + "\r\n  \r\n", ""},
      {"last line without its end", Joined(lines, ""), ""},
      {"a lift line missing", without(300), "Is short or damaged at line 402."},
      {"a header line missing", without(10), "Is short or damaged at line 402."},
      {"a blank line among the lifts", with(200, ""), "Is short or damaged at line 201."},
      {"a lift line too many", with(200, " 159          0.1000"),
       "Is damaged at line 403: it runs on past the 402 lines"},
      {"a lift of 1e30", lift(221, "1e30"),
       "Is damaged at line 222: the lift for cam degree 180 is not a number from 0 to 2"},
      {"a lift beyond a double", lift(221, "1e309"), "at line 222: the lift for cam degree 180"},
      {"a lift that is text", lift(221, "NaN"), "at line 222: the lift for cam degree 180"},
      {"a negative lift", lift(221, "-0.2"), "at line 222: the lift for cam degree 180"},
  };
  double shippedLift = 0;
  for (const Case& test : cases) {
    CamFileSetup s;
    s.folder.Write("CAMFILES/BLOWER.CAM", test.bytes);
    s.engine.SpecStore[slot::IntakeCamFile] = "BLOWER.CAM";
    s.Run();
    if (std::string(test.said).empty()) {
      EXPECT_EQ(s.status, 0) << test.name;
      EXPECT_TRUE(s.prompter.shown.empty()) << test.name;
      // The first case supplies the reference lift, so the unchanged file has to stay at the head
      // of the list.
      if (shippedLift == 0) shippedLift = s.tables.IntakeLobeLiftInUse;
      EXPECT_GT(shippedLift, 0.3);
      EXPECT_EQ(s.tables.IntakeLobeLiftInUse, shippedLift) << test.name;
      continue;
    }
    EXPECT_EQ(s.status, -20) << test.name;
    // Stops the whole test on a wrong count, because the next line reads the first message.
    ASSERT_EQ(s.prompter.shown.size(), 1u) << test.name;
    const std::string& text = s.prompter.shown[0].text;
    EXPECT_NE(text.find("BLOWER.CAM"), std::string::npos) << text;
    EXPECT_NE(text.find(test.said), std::string::npos) << test.name << ": " << text;
  }
}

TEST(CamFlowSetup, EmptyCamFileFlagSelectsTheFile) {
  for (const char* name : {"SB224INT.CLS", "SB224-234.C2D"}) {
    CamFileSetup s;
    // A blank flag acts like "1" here: both files must be read and give the 0.3 lift.
    s.engine.SpecStore[slot::IntakeUseCamFile] = "";
    s.engine.SpecStore[slot::IntakeCamFile] = name;
    s.Run();
    EXPECT_EQ(s.status, 0) << name;
    EXPECT_NEAR(s.tables.IntakeLobeLiftInUse, 0.3, 0.0003) << name;
  }
}

TEST(CamFlowSetup, CamFileNamesFromAnEngineFile) {
  {
    CamFileSetup s;  // a name may not climb out of CAMFILES
    fs::create_directories(s.folder.path() / "OTHER");
    // The target file really exists, so the refusal must come from the name climbing out and not
    // from a missing file. The message then shows the name as entered, not a resolved path.
    fs::copy_file(testing::ShippedDataDir() / "CAMFILES/SB224INT.CAM",
                  s.folder.path() / "OTHER/X.CAM");
    s.engine.SpecStore[slot::IntakeCamFile] = "..\\OTHER\\X.CAM";
    s.Run();
    EXPECT_EQ(s.status, -20);
    ASSERT_EQ(s.prompter.shown.size(), 1u);
    EXPECT_EQ(s.prompter.shown[0].text,
              "Problem with Cam File:\r\r    ..\\OTHER\\X.CAM\r\rCheck your Cam File name or "
              "just Uncheck the 'Use a Cam File' option box.\r\r(Intake Profile in the "
              "Cam/Valve Train Menu)");
  }
  {
    CamFileSetup s;  // a folder that is not there: the path looked in, and the lobe
    // Backslashes in the entered name act as folder separators on every platform, as the expected
    // path shows.
    s.engine.SpecStore[slot::IntakeCamFile] = "NOWHERE\\X.CAM";
    s.Run();
    EXPECT_EQ(s.status, -20);
    ASSERT_EQ(s.prompter.shown.size(), 1u);
    EXPECT_EQ(s.prompter.shown[0].text,
              "Problem with Cam File:\r\r    " +
                  (s.folder.path() / "CAMFILES" / "NOWHERE" / "X.CAM").string() +
                  "\r\rCheck your Cam File name or just Uncheck the 'Use a Cam File' option "
                  "box.\r\r(Intake Profile in the Cam/Valve Train Menu)");
  }
  {
    CamFileSetup s;  // a drive path from another machine falls back to CAMFILES
    // Only the last part of the drive path is of use here, and that name is found in CAMFILES.
    s.engine.SpecStore[slot::IntakeCamFile] = "C:\\Program Files\\Cams\\SB224INT.CAM";
    s.Run();
    EXPECT_EQ(s.status, 0);
    EXPECT_TRUE(s.prompter.shown.empty());
  }
  {
    CamFileSetup s;  // a missing file is named where it was looked for
    s.engine.SpecStore[slot::IntakeCamFile] = "NOPE.CAM";
    s.Run();
    EXPECT_EQ(s.status, -20);
    ASSERT_EQ(s.prompter.shown.size(), 1u);
    EXPECT_NE(s.prompter.shown[0].text.find("    " +
                                            (s.folder.path() / "CAMFILES/NOPE.CAM").string()),
              std::string::npos);
  }
}

TEST(CamFlowSetup, DamagedCamFileGivesOneMessage) {
  CamFileSetup s;
  std::string text;
  // Makes 300 well-formed lift values, so the fault lies in the file as a whole and not in a
  // single line.
  for (int k = 0; k < 300; ++k) text += ".0100\r\n";
  s.folder.Write("CAMFILES/SHORT.TXT", text);
  s.engine.SpecStore[slot::IntakeCamFile] = "SHORT.TXT";
  // The cam file error has to end the run before the empty intake flow table is reported.
  for (int r = 0; r < 8; ++r) s.engine.FlowTable[0][1][r] = "";  // would be a second message
  s.Run();
  EXPECT_EQ(s.status, -20);
  ASSERT_EQ(s.prompter.shown.size(), 1u);
  // Searching backwards from position 0 can match only at the start, so this checks what the
  // message begins with.
  EXPECT_EQ(s.prompter.shown[0].text.rfind("Err = 62", 0), 0u);
}

}  // namespace
}  // namespace vm
