// The head flow table without its window: filling a side, the L/D and
// coefficient columns, the box rules, the clear and factor operations, the
// graph's points and a write-back that never lands on the wrong table.
#include "editors/flow_table_sheet.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <utility>
#include <vector>

#include "engine/flow_coef.h"
#include "engine/spec_slots.h"
#include "filelib/engine_file.h"
#include "filelib/engine_file_load.h"
#include "filelib/moved_line_signs.h"
#include "platform/number_forms.h"
#include "platform/text_file.h"
#include "support/temp_folder.h"

namespace vm {
namespace {

EngineData HeadWith(const std::string& valvesPorts, const std::string& diameter) {
  EngineData engine;
  engine.SpecStore[slot::IntakeValvesPorts] = valvesPorts;
  engine.SpecStore[slot::IntakeValveDiameter] = diameter;
  engine.SpecStore[slot::IntakeFlowTestPressure] = " 28";
  engine.SpecStore[slot::ExhaustValvesPorts] = " 1";
  engine.SpecStore[slot::ExhaustValveDiameter] = "1.6";
  engine.SpecStore[slot::ExhaustFlowTestPressure] = " 28";
  return engine;
}

TEST(FlowTableSheet, FillsTheSideWithLabelsLdAndCoefficients) {
  EngineData engine = HeadWith(" 1", "2.02");
  engine.FlowTable[0][0][0] = ".5";
  engine.FlowTable[0][1][0] = "280";
  engine.FlowTable[0][0][1] = ".1";
  engine.FlowTable[1][0][0] = ".4";
  const FlowTableSheet sheet = LoadFlowTableSheet(engine, 0, false);
  EXPECT_EQ(sheet.caption, "Intake Flow Table");
  EXPECT_EQ(sheet.sideLabel, "Intake Flow for ");
  EXPECT_EQ(sheet.pressureLabel, "Inches Water Pressure  2 Valves,  2.02\" dia");
  EXPECT_NE(sheet.tip.find("radiused (or clay)"), std::string::npos);
  EXPECT_EQ(TestPressureText(sheet), "28");
  EXPECT_EQ(sheet.rows[0].ld, ".248");
  EXPECT_FALSE(sheet.rows[0].coef.empty());
  // A lift without a flow has an L/D but no coefficient; an empty row neither.
  EXPECT_EQ(sheet.rows[1].ld, ".050");
  EXPECT_EQ(sheet.rows[1].coef, "");
  EXPECT_EQ(sheet.rows[2].ld, "");
  const FlowTableSheet exhaust = LoadFlowTableSheet(engine, 1, false);
  EXPECT_EQ(exhaust.caption, "Exhaust Flow Table");
  EXPECT_EQ(exhaust.rows[0].lift, ".4");
  EXPECT_NE(exhaust.tip.find("port extension pipe"), std::string::npos);
}

TEST(FlowTableSheet, ValveCountTexts) {
  EXPECT_EQ(ValveCountText(0), "1 Valve");
  EXPECT_EQ(ValveCountText(1), "2 Valves");
  EXPECT_EQ(ValveCountText(2), "2 Valves");
  EXPECT_EQ(ValveCountText(-1), "2 Valves");
  EXPECT_EQ(ValveCountText(3), "3 Valves");
  EXPECT_EQ(ValveCountText(4), "3 Valves");
  EXPECT_EQ(LoadFlowTableSheet(HeadWith("", "2"), 0, false).valveCountText, "2 Valves");
}

TEST(FlowTableSheet, ThreeValvesDivideTheFlowAndTheRowKeepsItsTexts) {
  FlowTableSheet sheet = LoadFlowTableSheet(HeadWith(" 4", "1.4"), 0, false);
  EXPECT_EQ(sheet.valveCountText, "3 Valves");
  sheet.rows[0] = {".4", "", "300", ""};
  const std::string coef = RowCoefficient(sheet, sheet.rows[0]);
  EXPECT_EQ(sheet.rows[0].flow, "300");
  EXPECT_EQ(sheet.valveCountText, "3 Valves");
  double count = 1, flow = 100, expected = 0;
  CalcFlowCoef(28, count, 1.4, .4, flow, expected);
  EXPECT_EQ(coef, FormatMask(expected, "#.000"));
  FlowTableSheet one = sheet;
  one.valveCountText = "1 Valve";
  one.rows[0].flow = "100";
  EXPECT_EQ(coef, RowCoefficient(one, one.rows[0]));
}

TEST(FlowTableSheet, MillimetreValveShowsLdAgainstInches) {
  FlowTableSheet sheet = LoadFlowTableSheet(HeadWith(" 1", "50.8"), 0, true);
  EXPECT_EQ(sheet.pressureLabel, "Inches Water Pressure  2 Valves,  50.8 mm dia");
  EXPECT_TRUE(LeaveLift(sheet, 0, ".5", "").changed);
  EXPECT_EQ(sheet.rows[0].ld, ".250");
}

TEST(FlowTableSheet, LiftRange) {
  struct Case {
    const char* typed;
    const char* before;
    bool refused;
  };
  for (const Case& c : {Case{"3", "", false}, Case{".01", "", false}, Case{"3.001", ".2", true},
                        Case{".009", ".2", true}, Case{"", ".2", true}, Case{"4", "", true}}) {
    FlowTableSheet sheet = LoadFlowTableSheet(HeadWith(" 1", "2"), 0, false);
    sheet.rows[3].lift = c.before;
    const CellOutcome out = LeaveLift(sheet, 3, c.typed, c.before);
    EXPECT_EQ(out.refusal.has_value(), c.refused) << c.typed;
    EXPECT_EQ(sheet.rows[3].lift, c.refused ? c.before : c.typed) << c.typed;
    if (c.refused) {
      EXPECT_EQ(out.refusal->text, "Lift must be between .01 and 3.");
    }
  }
  // Leaving an empty box empty, or .3 as 0.30, is no change.
  FlowTableSheet sheet = LoadFlowTableSheet(HeadWith(" 1", "2"), 0, false);
  EXPECT_FALSE(LeaveLift(sheet, 0, "", "").changed);
  EXPECT_FALSE(LeaveLift(sheet, 0, "0.30", ".3").changed);
}

TEST(FlowTableSheet, AFlowOrTestPressureThatIsNoNumberKeepsItsOldText) {
  struct Case {
    const char* typed;
    const char* before;
    bool decimalComma;
    bool refused;
    const char* stored;  // the flow text kept when it is not refused
  };
  for (const Case& c :
       {Case{"abc", "28", false, true, ""}, Case{"abc", "", false, true, ""},
        Case{"2o5", "28", false, true, ""}, Case{"12abc", "28", false, true, ""},
        Case{"1e", "28", false, true, ""}, Case{"9,5", "28", false, true, ""},
        Case{"4..0", "28", false, true, ""}, Case{"10.5abc", "28", true, true, ""},
        Case{" 20 ", "28", false, false, " 20 "}, Case{"12.5", "28", false, false, "12.5"},
        Case{".5E2", "28", false, false, ".5E2"}, Case{"", "28", false, false, ""},
        Case{"9,5", "28", true, false, "9.5"}, Case{"12.5", "28", true, false, "12.5"}}) {
    FlowTableSheet sheet = LoadFlowTableSheet(HeadWith(" 1", "2"), 0, false);
    sheet.decimalComma = c.decimalComma;
    // A low lift, at which each reading here is one a port gives.
    sheet.rows[2].lift = ".03";
    sheet.rows[2].flow = c.before;
    const CellOutcome flow = LeaveFlow(sheet, 2, c.typed, c.before);
    EXPECT_EQ(flow.refusal.has_value(), c.refused) << c.typed;
    EXPECT_EQ(sheet.rows[2].flow, c.refused ? c.before : c.stored) << c.typed;
    if (c.refused) {
      const bool commaSlip =
          !c.decimalComma && std::string(c.typed).find(',') != std::string::npos;
      std::string pointed = c.typed;
      if (commaSlip) pointed[pointed.find(',')] = '.';
      EXPECT_EQ(flow.refusal->text,
                std::string("Flow, CFM:  '") + c.typed + "' is not a number" +
                    (commaSlip ? ": use a point for the decimals, as " + pointed : ""));
    }

    const double pressure = sheet.testPressure;
    const CellOutcome test = LeaveTestPressure(sheet, c.typed, c.before);
    EXPECT_EQ(test.refusal.has_value(), c.refused) << c.typed;
    if (c.refused) {
      EXPECT_EQ(sheet.testPressure, pressure) << c.typed;
    }
  }
}

TEST(FlowTableSheet, ALiftOrLdThatIsNoNumberKeepsItsOldText) {
  struct Case {
    const char* typed;
    bool decimalComma;
    const char* lift;  // the row's lift after leaving the box
  };
  for (const Case& c :
       {Case{"4..0", false, ".300"}, Case{".4,", false, ".300"}, Case{"0,4", false, ".300"},
        Case{".4abc", false, ".300"}, Case{"0,4", true, "0.4"}, Case{".4", false, ".4"}}) {
    FlowTableSheet sheet = LoadFlowTableSheet(HeadWith(" 1", "2"), 0, false);
    sheet.decimalComma = c.decimalComma;
    sheet.rows[2].lift = ".300";
    const CellOutcome out = LeaveLift(sheet, 2, c.typed, ".300");
    EXPECT_EQ(sheet.rows[2].lift, c.lift) << c.typed;
    EXPECT_EQ(out.refusal.has_value(), std::string(c.lift) == ".300") << c.typed;
  }
  FlowTableSheet sheet = LoadFlowTableSheet(HeadWith(" 1", "2"), 0, false);
  const CellOutcome ld = LeaveLiftOverDiameter(sheet, 1, ".1.5", "");
  ASSERT_TRUE(ld.refusal.has_value());
  EXPECT_EQ(ld.refusal->text, "Valve L/D:  '.1.5' is not a number");
  EXPECT_EQ(sheet.rows[1].lift, "");
}

TEST(FlowTableSheet, LdSetsTheLiftBeyondTheLiftRange) {
  FlowTableSheet sheet = LoadFlowTableSheet(HeadWith(" 1", "4"), 0, false);
  sheet.rows[0].flow = "200";
  EXPECT_FALSE(LeaveLiftOverDiameter(sheet, 0, "1.0", "").refusal);
  EXPECT_EQ(sheet.rows[0].lift, "4.000");
  EXPECT_FALSE(sheet.rows[0].coef.empty());
  for (const char* bad : {"1.001", ".0009"}) {
    const CellOutcome out = LeaveLiftOverDiameter(sheet, 1, bad, ".1");
    ASSERT_TRUE(out.refusal) << bad;
    EXPECT_EQ(out.refusal->text, "L/D must be between .001 and 1.0.");
    EXPECT_EQ(sheet.rows[1].ld, ".1");
  }
}

TEST(FlowTableSheet, AZeroValveDiameterLeavesLdAndCoefficientEmpty) {
  EngineData engine = HeadWith(" 1", "");
  engine.FlowTable[0][0][0] = ".5";
  engine.FlowTable[0][1][0] = "280";
  FlowTableSheet sheet = LoadFlowTableSheet(engine, 0, false);
  EXPECT_EQ(sheet.rows[0].ld, "");
  EXPECT_EQ(sheet.rows[0].coef, "");
  EXPECT_TRUE(LeaveLiftOverDiameter(sheet, 1, ".25", "").refusal);
  EXPECT_EQ(sheet.rows[1].lift, "");
}

TEST(FlowTableSheet, NoTestPressureMeansFifteenPsiUpstream) {
  EngineData engine = HeadWith(" 1", "2");
  engine.SpecStore[slot::IntakeFlowTestPressure] = "";
  engine.FlowTable[0][0][0] = ".5";
  engine.FlowTable[0][1][0] = "250";
  FlowTableSheet sheet = LoadFlowTableSheet(engine, 0, false);
  const std::string atZero = sheet.rows[0].coef;
  ASSERT_FALSE(atZero.empty());
  // The test pressure whose upstream pressure is exactly 15 psi.
  EXPECT_FALSE(LeaveTestPressure(sheet, "8.355648", "").refusal);
  EXPECT_EQ(sheet.rows[0].coef, atZero);
  LeaveTestPressure(sheet, "28", "8.355648");
  EXPECT_NE(sheet.rows[0].coef, atZero);
}

// The editors' warning, as the window shows it.
void ExpectWarning(const CellOutcome& out, const std::string& text) {
  ASSERT_TRUE(out.refusal) << text;
  EXPECT_EQ(out.refusal->text, text);
  EXPECT_EQ(out.refusal->title, "Warning");
  EXPECT_EQ(out.refusal->icon, Icon::Exclamation);
}

// Only a pressure with nothing across the port is one no bench reads at;
// every other is taken and the coefficients follow it, a reading of a few
// CFM at the bench's highest pressure included.
TEST(FlowTableSheet, OnlyATestPressureOfNoneOrLessIsRefused) {
  struct Case {
    const char* typed;
    const char* warning;  // after the side's caption; empty: taken
  };
  const Case cases[] = {
      {"0", "Test Pressure = 0.  Value must be above 0"},
      {"-28", "Test Pressure = -28.  Value must be above 0"},
      {"28x", "Test Pressure:  '28x' is not a number"},
      {"1", ""},
      {"4.99", ""},
      {"60", ""},
      {"100.01", ""},
      {"280", ""},
      {"1e9", ""},
      // Left blank it is not given: the check before a run says so.
      {"", ""},
  };
  // Each side has a pressure of its own: the warning names the side.
  for (const int side : {0, 1}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(side) + " " + c.typed);
      FlowTableSheet sheet = LoadFlowTableSheet(HeadWith(" 1", "2"), side, false);
      sheet.rows[0] = {".5", "", "250", ""};
      sheet.rows[1] = {".65", "", "6", ""};
      RefreshCoefficients(sheet);
      const FlowTableSheet before = sheet;
      const CellOutcome out = LeaveTestPressure(sheet, c.typed, "28");
      EXPECT_TRUE(out.changed);
      if (*c.warning) {
        ExpectWarning(out, (side == 0 ? "Intake " : "Exhaust ") + std::string(c.warning));
        EXPECT_EQ(sheet.testPressure, 28);
        EXPECT_EQ(sheet.rows[0].coef, before.rows[0].coef);
      } else {
        EXPECT_FALSE(out.refusal);
        EXPECT_EQ(sheet.testPressure, LeadingNumber(c.typed));
        FlowTableSheet want = before;
        want.testPressure = LeadingNumber(c.typed);
        for (int r : {0, 1})
          EXPECT_EQ(sheet.rows[r].coef, RowCoefficient(want, want.rows[r])) << r;
      }
    }
  }
}

// No flow is refused, and only that: a row that would flow more than a
// perfect nozzle as large as the valve's opening (a coefficient of 1 or
// more) is taken, and the line under the table names it while it stands.
TEST(FlowTableSheet, OnlyNoFlowIsRefusedAndARowAtACoefficientOfOneOrMoreIsNamed) {
  // One 2 in valve at 28 in: row 1 (index 0) reads 250 CFM at .500 in, a
  // coefficient of .52; row 3 (index 2), being edited, 180 CFM at .300 in.
  enum Box { kLift, kLd, kFlow };
  struct Case {
    Box box;
    const char* typed;
    const char* warning;  // empty: taken
    bool named;           // taken, row 3 named under the table
  };
  const Case cases[] = {
      {kFlow, "-50", "Flow, CFM = -50.  Value must be above 0", false},
      {kFlow, "0", "Flow, CFM = 0.  Value must be above 0", false},
      {kFlow, " -0.5 ", "Flow, CFM = -0.5.  Value must be above 0", false},
      {kFlow, "99999", "", true},
      {kFlow, "289", "", true},
      {kFlow, "288", "", false},
      {kFlow, "", "", false},  // the row without a reading
      // A bench reads a lift again: two rows may share it.
      {kLift, ".5", "", false},
      {kLift, "0.500", "", false},
      {kLift, ".45", "", false},
      {kLd, ".25", "", false},
      {kLd, ".2", "", false},
      // 180 CFM at the highest lift: a coefficient of .16.
      {kLift, "3", "", false},
      // A trickle: 1 CFM at .300 in, a coefficient of .006.
      {kFlow, "1", "", false},
      {kFlow, ".1", "", false},
      // 180 CFM through the curtain of a .02 in lift: a coefficient of 9.36.
      {kLift, ".02", "", true},
      {kLd, ".01", "", true},
  };
  const std::string named =
      "Row 3 gives a Flow Coef of 1 or more, which no real port reaches: check its CFM and lift, "
      "and the test pressure.";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    FlowTableSheet sheet = LoadFlowTableSheet(HeadWith(" 0", "2"), 0, false);
    sheet.rows[0] = {".5", "", "250", ""};
    sheet.rows[2] = {".3", "", "180", ""};
    for (FlowTableRow& row : sheet.rows) row.ld = LiftOverDiameter(sheet, row.lift);
    RefreshCoefficients(sheet);
    ASSERT_EQ(sheet.rows[0].coef, ".520");
    ASSERT_EQ(FlowCoefNote(sheet), "");
    const FlowTableRow before = sheet.rows[2];
    CellOutcome out;
    if (c.box == kLift) out = LeaveLift(sheet, 2, c.typed, before.lift);
    if (c.box == kLd) out = LeaveLiftOverDiameter(sheet, 2, c.typed, before.ld);
    if (c.box == kFlow) out = LeaveFlow(sheet, 2, c.typed, before.flow);
    EXPECT_TRUE(out.changed);
    const std::string warning = c.warning;
    const FlowTableRow& after = sheet.rows[2];
    if (warning.empty()) {
      EXPECT_FALSE(out.refusal) << out.refusal->text;
      const std::string& took = c.box == kLift ? after.lift : c.box == kLd ? after.ld : after.flow;
      EXPECT_EQ(took, c.typed);
      EXPECT_EQ(after.coef, RowCoefficient(sheet, after));
      EXPECT_EQ(FlowCoefNote(sheet), c.named ? named : "");
      EXPECT_EQ(RowsAtFlowCoefOfOneOrMore(sheet), c.named ? std::vector<int>{2} : std::vector<int>{});
      continue;
    }
    ASSERT_TRUE(out.refusal);
    EXPECT_EQ(out.refusal->text.substr(0, warning.size()), warning);
    EXPECT_EQ(out.refusal->title, "Warning");
    EXPECT_EQ(out.refusal->icon, Icon::Exclamation);
    EXPECT_EQ(after.lift, before.lift);
    EXPECT_EQ(after.ld, before.ld);
    EXPECT_EQ(after.flow, before.flow);
    EXPECT_EQ(after.coef, before.coef);
  }
}

// A reading far below any port's is one a bench gives, a trickle at a low
// lift, and one the user types while moving a row: the editor takes it
// through each box and the test pressure, and the file it is saved in
// shows no sign of damage. Readings that look like lifts from a row to
// the table's end are what a line moved among lifts and readings makes,
// and remain a sign.
TEST(FlowTableSheet, AReadingFarBelowAnyPortIsTakenAndSavedWithoutASign) {
  EngineData engine = HeadWith(" 0", "2");
  engine.FlowTable[0][0][0] = ".6";
  engine.FlowTable[0][1][0] = "250";
  engine.FlowTable[0][0][2] = "2.93";
  engine.FlowTable[0][0][3] = ".3";
  FlowTableSheet sheet = LoadFlowTableSheet(engine, 0, false);
  FlowTableOrigin origin(engine, 0);
  // .6 CFM at 2.930 in: a Flow Coef of .001, the reading one of the lifts.
  EXPECT_FALSE(LeaveFlow(sheet, 2, "0.6", "").refusal);
  EXPECT_EQ(sheet.rows[2].coef, ".001");
  EXPECT_FALSE(LeaveFlow(sheet, 3, "14", "").refusal);
  EXPECT_EQ(sheet.rows[3].coef, ".049");
  EXPECT_FALSE(LeaveLift(sheet, 3, "1.5", ".3").refusal);
  EXPECT_FALSE(LeaveLiftOverDiameter(sheet, 3, ".01", sheet.rows[3].ld).refusal);
  EXPECT_EQ(sheet.rows[3].lift, ".020");
  EXPECT_FALSE(LeaveTestPressure(sheet, "60", "28").refusal);
  // A reading without its lift yet: a fixed area's coefficient of .013.
  EXPECT_FALSE(LeaveFlow(sheet, 5, "1", "").refusal);
  ASSERT_TRUE(origin.Store(sheet, engine));
  for (const int component : {kTotalEngine, kHead}) {
    const std::string bytes = WriteEngineFile(engine, component, false);
    TextReader reader(bytes);
    std::string lineOne;
    reader.ReadLine(lineOne);
    EngineData read;
    LoadImageIntoEngine(ReadEngineFileBody(reader, component, false), read);
    EXPECT_EQ(read.FlowTable[0][1][2], "0.6");
    EXPECT_TRUE(FindMovedLineSigns(read, false).empty()) << component;
  }

  // The exhaust table's last lift written twice in a head file: it stands
  // as its own row's reading, and the last reading is pushed into the
  // comment after the table. That is a sign; the same reading with the
  // comment as the user wrote it is none.
  EngineData moved = HeadWith(" 0", "2");
  const char* lifts[] = {".1", ".2", ".3", ".4", ".5", ".55", ".6", ".65"};
  const char* readings[] = {"40", "80", "110", "130", "150", "160", "170", ".65"};
  for (int r = 0; r < 8; ++r) {
    moved.FlowTable[1][0][r] = lifts[r];
    moved.FlowTable[1][1][r] = readings[r];
  }
  moved.ComponentComments[kHead] = "180\r\nPorted by the shop";
  const auto signs = FindMovedLineSigns(moved, false);
  ASSERT_EQ(signs.size(), 1u);
  EXPECT_EQ(signs[0].side, 1);
  EXPECT_EQ(signs[0].row, 7);
  EXPECT_EQ(signs[0].reason,
            "row 8 reads its own lift, far below any port's, and the comment after the table "
            "starts with '180', a reading that fits the table: the lifts moved one row on");
  moved.ComponentComments[kHead] = "Ported by the shop";
  EXPECT_TRUE(FindMovedLineSigns(moved, false).empty());
}

// The limits hold for every table the program ships: its heads and its
// engines.
TEST(FlowTableSheet, EveryShippedRowIsOneAFlowBenchReads) {
  namespace fs = std::filesystem;
  const fs::path data = testing::ShippedDataDir();
  std::vector<std::pair<fs::path, int>> files = {{data / "CURENGPR.QRV", 0}};
  for (const auto& [folder, component] :
       {std::pair{"Example Total Engine Files", 0}, std::pair{"Example Head Files", 2}}) {
    for (const auto& entry : fs::directory_iterator(data / folder))
      files.emplace_back(entry.path(), component);
  }
  int rows = 0;
  for (const auto& [path, component] : files) {
    SCOPED_TRACE(path.filename().string());
    auto reader = TextReader::Open(path);
    std::string lineOne;
    ASSERT_TRUE(reader && reader->ReadLine(lineOne));
    EngineData engine;
    LoadImageIntoEngine(ReadEngineFileBody(*reader, component, false), engine);
    for (int side = 0; side < 2; ++side) {
      const FlowTableSheet sheet = LoadFlowTableSheet(engine, side, IsMillimetreFile(lineOne));
      EXPECT_TRUE(TestPressureInRange(sheet.testPressure)) << side;
      for (int r = 0; r < kFlowTableRows; ++r) {
        const FlowTableRow& row = sheet.rows[static_cast<std::size_t>(r)];
        if (row.lift.empty() || row.flow.empty()) continue;
        ++rows;
        EXPECT_GT(LeadingNumber(row.flow), 0) << side << " row " << r;
        EXPECT_LT(LeadingNumber(row.coef), .8) << side << " row " << r;
        for (int other = 0; other < r; ++other) {
          EXPECT_NE(LeadingNumber(sheet.rows[static_cast<std::size_t>(other)].lift),
                    LeadingNumber(row.lift))
              << side << " row " << r;
        }
      }
    }
  }
  EXPECT_GT(rows, 50);
}

TEST(FlowTableSheet, FactorAnswersAreReadAsTypedNumbers) {
  const std::string range = "Enter a percent number from between .1% to 50%.  Try again.";
  const struct {
    int sign;
    const char* answer;
    bool decimalComma;
    double factor;        // 0: refused
    const char* refusal;  // the refusal's text, "" for the range
  } cases[] = {
      {1, "10", false, 1.1, ""},
      {1, " 10 % ", false, 1.1, ""},
      {-1, "-5", false, 0.95, ""},
      {1, "2,5", true, 1.025, ""},
      {1, "-5", false, 0, ""},
      {1, ".05", false, 0, ""},
      {-1, "51", false, 0, ""},
      {1, " ", false, 0, ""},
      {1, "2,5", false, 0,
       "Increase Flow by a Percentage (%) Factor:  '2,5' is not a number: use a point for the "
       "decimals, as 2.5"},
      {-1, "10.5abc", false, 0, "Reduce Flow by a Percentage (%) Factor:  '10.5abc' is not a number"},
      {1, "4..0", false, 0, "Increase Flow by a Percentage (%) Factor:  '4..0' is not a number"},
      {1, "%", false, 0, ""},
      {1, "5%%", false, 0, "Increase Flow by a Percentage (%) Factor:  '5%%' is not a number"},
  };
  for (const auto& c : cases) {
    const FlowFactorReading reading = ReadFlowFactor(c.sign, c.answer, c.decimalComma);
    if (c.factor != 0) {
      ASSERT_TRUE(reading.factor) << c.answer;
      EXPECT_DOUBLE_EQ(*reading.factor, c.factor) << c.answer;
    } else {
      EXPECT_FALSE(reading.factor) << c.answer;
      EXPECT_EQ(reading.refusal.text, *c.refusal ? std::string(c.refusal) : range) << c.answer;
    }
  }
}

TEST(FlowTableSheet, FactorRescale) {
  EXPECT_EQ(ScaledFlow("280", 1.1), "308");
  EXPECT_EQ(ScaledFlow("29", 1.1), "31.9");
  EXPECT_EQ(ScaledFlow("2.5", 1.1), "2.75");
  EXPECT_EQ(ScaledFlow("", 1.1), "");
  EXPECT_EQ(FactorTitle(-1), "Reduce Flow by a Percentage (%) Factor");
  FlowTableSheet sheet = LoadFlowTableSheet(HeadWith(" 1", "2"), 0, false);
  sheet.rows[0] = {".5", "", "280", ""};
  ScaleFlows(sheet, 1.1);
  EXPECT_EQ(sheet.rows[0].flow, "308");
  EXPECT_FALSE(sheet.rows[0].coef.empty());
  EXPECT_EQ(sheet.rows[1].flow, "");
}

TEST(FlowTableSheet, ClearFlowsKeepsLiftsClearAllEmptiesRows) {
  FlowTableSheet sheet = LoadFlowTableSheet(HeadWith(" 1", "2"), 0, false);
  sheet.rows[0] = {".5", ".250", "280", ".6"};
  ClearFlows(sheet);
  EXPECT_EQ(sheet.rows[0].lift, ".5");
  EXPECT_EQ(sheet.rows[0].flow, "");
  EXPECT_EQ(sheet.rows[0].coef, "");
  ClearAll(sheet);
  EXPECT_EQ(sheet.rows[0].lift, "");
  EXPECT_EQ(sheet.rows[0].ld, "");
  EXPECT_EQ(ClearAllQuestion().defaultButton, 2);
}

TEST(FlowTableSheet, GraphRunsDownFromTheLargestLiftAndRepeatsTheSmallest) {
  FlowTableSheet sheet = LoadFlowTableSheet(HeadWith(" 1", "2"), 0, false);
  const char* lifts[] = {".2", ".5", "", ".1", ".5", ".3", "", ""};
  for (int r = 0; r < kFlowTableRows; ++r) {
    sheet.rows[r].lift = lifts[r];
    sheet.rows[r].flow = std::to_string(100 + r);
  }
  const auto points = FlowGraphPoints(sheet);
  const double expectedLift[] = {.5, .5, .3, .2, .1, .1, .1, .1};
  for (int p = 0; p < kFlowTableRows; ++p) EXPECT_EQ(points[p].lift, expectedLift[p]) << p;
  // Equal lifts: the first row wins first.
  EXPECT_EQ(points[0].flow, 101);
  EXPECT_EQ(points[1].flow, 104);
  EXPECT_EQ(points[7].flow, 103);
  // With no lift at all every point is row 0.
  FlowTableSheet empty = LoadFlowTableSheet(HeadWith(" 1", "2"), 0, false);
  empty.rows[0].flow = "50";
  for (const FlowGraphPoint& p : FlowGraphPoints(empty)) EXPECT_EQ(p.flow, 50);
}

TEST(FlowTableSheet, GraphAxesEndAtOneTwoOrFiveTimesAPowerOfTen) {
  std::array<FlowGraphPoint, kFlowTableRows> points{};
  points[0] = {.55, 312.5, .38};
  points[1] = {.3, 180, .41};
  FlowGraphScale scale = ScaleFlowGraph(points);
  EXPECT_DOUBLE_EQ(scale.liftTop, 1);
  EXPECT_DOUBLE_EQ(scale.flowTop, 500);
  EXPECT_DOUBLE_EQ(scale.coefTop, .5);  // never below .5
  points[0] = {.2, 200, .6};
  points[1] = {};
  scale = ScaleFlowGraph(points);
  EXPECT_DOUBLE_EQ(scale.liftTop, .2);
  EXPECT_DOUBLE_EQ(scale.flowTop, 200);
  EXPECT_DOUBLE_EQ(scale.coefTop, 1);
  // An empty table still gives axes.
  scale = ScaleFlowGraph({});
  EXPECT_DOUBLE_EQ(scale.liftTop, 1);
  EXPECT_DOUBLE_EQ(scale.flowTop, 1);
}

TEST(FlowTableSheet, PrintLineAndCaption) {
  std::tm when{};
  when.tm_year = 126;
  when.tm_mon = 2;
  when.tm_mday = 4;
  when.tm_hour = 14;
  when.tm_min = 7;
  // 4 March: the day comes first.
  EXPECT_EQ(FlowTablePrintLine(when, "Ported 23", "bench 2"),
            "04-03-26  02:07 pm    Head File:Ported 23    bench 2");
  EXPECT_EQ(FlowTablePrintCaption("Intake Flow Table", 3), "Velmora Pro v3.3   Intake Flow Table");
}

TEST(FlowTableOrigin, StoresOnlyUnderItsSideAndNeverOverARetrievedTable) {
  EngineData engine = HeadWith(" 1", "2");
  engine.FlowTable[0][0][0] = ".3";
  engine.FlowTable[1][0][0] = ".35";
  FlowTableOrigin origin(engine, 0);
  FlowTableSheet sheet = LoadFlowTableSheet(engine, 0, false);
  sheet.rows[0].flow = "190";
  sheet.testPressure = 25;
  EXPECT_TRUE(origin.Store(sheet, engine));
  EXPECT_EQ(engine.FlowTable[0][1][0], "190");
  EXPECT_EQ(engine.SpecStore[slot::IntakeFlowTestPressure], " 25");
  EXPECT_EQ(engine.FlowTable[1][1][0], "");
  // Stored once, it may store again; a pressure as it was keeps its text.
  sheet.rows[0].flow = "195";
  engine.SpecStore[slot::IntakeFlowTestPressure] = "";
  origin = FlowTableOrigin(engine, 0);
  sheet.testPressure = 0;
  EXPECT_TRUE(origin.Store(sheet, engine));
  EXPECT_EQ(engine.SpecStore[slot::IntakeFlowTestPressure], "");
  EXPECT_EQ(engine.FlowTable[0][1][0], "195");
  // A head retrieved since brings its own table: the old rows are dropped.
  engine.FlowTable[0][0][0] = ".45";
  engine.FlowTable[0][1][0] = "230";
  sheet.rows[0].flow = "999";
  EXPECT_FALSE(origin.Current(engine));
  EXPECT_FALSE(origin.Store(sheet, engine));
  EXPECT_EQ(engine.FlowTable[0][1][0], "230");
  // A sheet of the other side never goes under this one.
  FlowTableOrigin fresh(engine, 0);
  FlowTableSheet exhaust = LoadFlowTableSheet(engine, 1, false);
  EXPECT_FALSE(fresh.Store(exhaust, engine));
  EXPECT_EQ(engine.FlowTable[0][0][0], ".45");
}

}  // namespace
}  // namespace vm
