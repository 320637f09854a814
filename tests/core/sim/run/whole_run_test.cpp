#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/sim/run/whole_run_fixture.h"
#include "engine/spec_slots.h"
#include "platform/text_file.h"
#include "results/analysis_facts.h"
#include "results/analysis_report.h"
#include "results/analysis_rules.h"
#include "results/result_notes.h"
#include "sim/models/burn/fuel_props.h"
#include "sim/table/result_rows.h"
#include "support/test_paths.h"

namespace vm::testing {
namespace {

TEST_F(WholeRunTest, TheShippedV8SettlesAtEveryPointWithFiguresABuilderWouldBelieve) {
  HeadlessCalculation& c = Load("CURENGPR.QRV", "4000", "3", "500");
  InvariantWatch watch(*c.real);
  ASSERT_TRUE(c.Run(watch));

  EXPECT_EQ(c.results->ResultRowCount, 50);
  EXPECT_FALSE(c.results->Status.Failed());
  ASSERT_EQ(c.results->RpmPointCount, 3);
  EXPECT_TRUE(prompter.shown.empty()) << prompter.shown.front().text;
  EXPECT_GT(watch.checks, 3 * 3 * 360);
  EXPECT_EQ(watch.breaches, 0) << watch.firstBreach;

  // The Otto cycle's limit at the engine's compression ratio, ratio of
  // specific heats 1.3: no engine does better. The burn releases about 14 %
  // less heat per gram of air than the charge holds (its burn efficiency),
  // so the figures sit at the low end of what builders see from this
  // combination.
  const double otto = 100 * (1 - std::pow(c.engine.Number(slot::CompressionRatio), -0.3));
  double mechanical = 100;
  for (int p = 1; p <= 3; ++p) {
    SCOPED_TRACE(Cell(p, row::RpmRow));
    EXPECT_EQ(Cell(p, row::CalcErrorRow), 0);
    EXPECT_GT(Cell(p, row::TorqueRow), 290);
    EXPECT_LT(Cell(p, row::TorqueRow), 450);
    EXPECT_GT(Cell(p, row::VolEffRow), 75);
    EXPECT_LT(Cell(p, row::VolEffRow), 110);
    EXPECT_GT(Cell(p, row::BsfcRow), 0.40);
    EXPECT_LT(Cell(p, row::BsfcRow), 0.60);
    EXPECT_LT(Cell(p, row::ThermalEfficiencyRow), otto);
    // Friction grows faster than the indicated power.
    EXPECT_LT(Cell(p, row::MechanicalEfficiencyRow), mechanical);
    mechanical = Cell(p, row::MechanicalEfficiencyRow);
  }
  EXPECT_GT(Cell(3, row::PowerRow), 270);
  EXPECT_LT(Cell(3, row::PowerRow), 420);

  // Record 1 holds the RPM list, then 180 records of each point's last cycle.
  EXPECT_EQ(std::filesystem::file_size(home.Resolve("PLOTDATA\\PLOTDATA.TMP")),
            116u * (1 + 180 * 3));
}

// The settings the check before a run holds to their editors' limits run
// without a word at those limits: anti-reversion at 32,768 % gave bare
// "Invalid procedure call" errors, and the check now stops it.
TEST_F(WholeRunTest, SettingsAtTheirEditorsLimitsRunWithoutAWord) {
  const std::vector<std::pair<int, const char*>> cases = {
      {slot::IntakeAntiReversion, "80"}, {slot::IntakeAntiReversion, "-50"},
      {slot::ExhaustAntiReversion, "80"}, {slot::ExhaustAntiReversion, "-50"},
      {slot::CoolantTemp, "60"},          {slot::CoolantTemp, "400"}};
  for (const auto& [slot, value] : cases) {
    SCOPED_TRACE(std::to_string(slot) + "=" + value);
    HeadlessCalculation& c = Load("CURENGPR.QRV", "3000", "2", "2000");
    c.engine.SpecStore[slot] = value;
    prompter.shown.clear();
    ASSERT_TRUE(c.Run());
    EXPECT_FALSE(c.results->Status.Failed());
    for (const auto& m : prompter.shown) ADD_FAILURE() << m.text;
    for (int p = 1; p <= 2; ++p) {
      EXPECT_EQ(Cell(p, row::CalcErrorRow), 0);
      EXPECT_GT(Cell(p, row::TorqueRow), 100);
      EXPECT_LT(Cell(p, row::TorqueRow), 600);
    }
  }
}

TEST_F(WholeRunTest, AnIncompleteOrMovedEngineFileLoadsWithItsSignOfDamage) {
  const std::string bytes = ReadFileBytes(home.Resolve("CURENGPR.QRV")).value_or("");
  ASSERT_GT(bytes.size(), 1000u);
  // Cut off part-way through its specs, as a failed copy leaves it: what it
  // holds loads, the rest is blank.
  const auto cut = home.Write("CUT.QRV", bytes.substr(0, bytes.size() / 3));
  HeadlessCalculation headless(home.path());
  std::string problem;
  EXPECT_TRUE(headless.LoadEngine(cut, problem));
  EXPECT_TRUE(headless.damage.ended);
  EXPECT_GT(headless.damage.line, 100);
  EXPECT_EQ(headless.engine.SpecStore[320], "");
  // Whole, but with every setting after line 275 moved one slot on, every
  // flow cell after line 363, or every line from 314 to 364.
  for (const char* moved : {"stray-cr-line275-2.0L.QRV", "line-363-doubled.QRV",
                            "line-314-dropped-364-doubled.QRV"}) {
    HeadlessCalculation again(home.path());
    EXPECT_TRUE(again.LoadEngine(
        std::filesystem::path(VELMORA_FIXTURE_DIR) / "damaged" / moved, problem));
    EXPECT_FALSE(again.damage.ended) << moved;
    EXPECT_NE(again.damage.line, 0) << moved;
  }
}

// The street V8 as users keep it, with an empty comment written as its empty
// line, with every comment block ending in an empty line, or with a
// comment that starts with a year: each is calculated, and gives the
// shipped engine's results.
TEST_F(WholeRunTest, WholeEnginesWithAnyCommentsCalculateAsTheShippedEngine) {
  Load("CURENGPR.QRV", "3000", "2", "1500");
  ASSERT_TRUE(calc->Run());
  const std::string shipped = calc->ResultsText();
  ASSERT_FALSE(shipped.empty());
  for (const char* kept : {"empty-engine-comment.QRV", "comment-blocks-end-in-empty-line.QRV",
                           "comment-first-line-1969.QRV"}) {
    SCOPED_TRACE(kept);
    calc = std::make_unique<HeadlessCalculation>(home.path());
    std::string problem;
    ASSERT_TRUE(calc->LoadEngine(std::filesystem::path(VELMORA_FIXTURE_DIR) / "whole" / kept, problem))
        << problem;
    calc->engine.SpecStore[slot::StartRpm] = "3000";
    calc->engine.SpecStore[slot::RpmStepCount] = "2";
    calc->engine.SpecStore[slot::RpmStep] = "1500";
    ASSERT_TRUE(calc->Run());
    EXPECT_EQ(calc->ResultsText(), shipped);
  }
}

// The street V8 run at 10,000 to 20,000 rpm: every point past where its
// friction and pumping take all its work. The finished run says so once in
// its notes; a run that starts at 14,000 rpm, where the burned gas cools
// to near absolute zero, stops saying what could not be held and where.
TEST_F(WholeRunTest, RpmsPastWhereTheEngineMakesPowerAreSaidSo) {
  calc = std::make_unique<HeadlessCalculation>(home.path());
  std::string problem;
  ASSERT_TRUE(calc->LoadEngine(
      std::filesystem::path(VELMORA_FIXTURE_DIR) / "damaged" / "rpm-10000-to-20000.QRV", problem))
      << problem;
  ASSERT_TRUE(calc->Run());
  EXPECT_FALSE(calc->results->Status.Failed());
  ASSERT_EQ(calc->results->RpmPointCount, 11);
  EXPECT_LT(Cell(1, row::TorqueRow), 0);
  const ResultNotes notes = BuildResultNotes(*calc->results, calc->engine, calc->prefs, 0, 0);
  EXPECT_NE(notes.Caption.find("No power from 10000 RPM"), std::string::npos) << notes.Caption;
  EXPECT_NE(notes.NotesText.find("no brake power at 11 of the 11 RPMs shown, from 10000 RPM"),
            std::string::npos)
      << notes.NotesText;

  calc->engine.SpecStore[slot::StartRpm] = "14000";
  calc->engine.SpecStore[slot::RpmStepCount] = "2";
  prompter.shown.clear();
  calc->Run();
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_EQ(prompter.shown[0].text.find(
                "At 14000 RPM the calculation can not hold the end gas's ignition delay: the gas "
                "in the cylinder cooled to "),
            0u)
      << prompter.shown[0].text;
  EXPECT_NE(prompter.shown[0].text.find("The calculation can not follow the engine at this RPM"), std::string::npos);
  // No cure is offered during the run: the runs after it try one.
  EXPECT_EQ(prompter.shown[0].text.find("lower the RPM range"), std::string::npos);
  EXPECT_NE(prompter.shown[0].text.find("Error Line: 3220   Overflow"), std::string::npos);
}

TEST_F(WholeRunTest, TheSameRunTwiceGivesTheSameTables) {
  HeadlessCalculation& c = Load("CURENGPR.QRV", "5500", "2", "1000");
  ASSERT_TRUE(c.Run());
  const RunResults first = *c.results;
  ASSERT_TRUE(c.Run());
  EXPECT_EQ(c.results->ResultRowCount, 50);
  EXPECT_FALSE(c.results->Status.Failed());
  EXPECT_EQ(c.results->ResultsTable, first.ResultsTable);
  EXPECT_EQ(c.results->SpecialCalcLines, first.SpecialCalcLines);
}

TEST_F(WholeRunTest, EveryShippedExampleCompletesAndChargesOrBurnsAsItsKind) {
  struct Case {
    const char* file;
    const char* rpm;
    bool boosted;
  };
  const Case cases[] = {
      {"350 SB V8 Street.QRV", "5000", false},   {"2.0L 16V EFI.QRV", "5000", false},
      {"2.0L 16V Turbo.QRV", "5000", true},      {"454 BB V8 Roots Blown.QRV", "5000", true},
      {"383 SB V8 Centrifugal SC.QRV", "6500", true}, {"5.9L I6 Turbo Diesel.QRV", "2600", true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.file);
    HeadlessCalculation& c = Load(k.file, k.rpm, "1", "500");
    ASSERT_TRUE(c.Run());
    EXPECT_EQ(c.results->ResultRowCount, 50);
    EXPECT_FALSE(c.results->Status.Failed());
    EXPECT_GT(Cell(1, row::PowerRow), 0);
    if (k.boosted) {
      EXPECT_GT(Cell(1, row::ScPressureRatioRow), 1.0);
    }
    const EngineModel& m = c.real->Model();
    // The fuel-metering rows are titled by what they hold: a carburetted
    // engine's jets, an injected engine's duty cycle and pulse width.
    const std::string text = c.ResultsText();
    const bool injected = m.induction.FuelInjected == 1;
    EXPECT_EQ(text.find("Primary Jet") != std::string::npos, !injected);
    EXPECT_EQ(text.find("Injctr Dty Cyc") != std::string::npos, injected);
    EXPECT_EQ(text.find("Boost, PSI") != std::string::npos, k.boosted);
    if (m.fuel.FuelKind >= kFirstDieselFuelKind) {
      // A diesel burns by the Wiebe law its combustion model sets up.
      EXPECT_GT(m.cyl.Wiebe.WiebeScale, 0);
      EXPECT_LT(Cell(1, row::BsfcRow), 0.40);
    }
  }
}

// A host that keeps every step the tuning window would be given to draw.
class DrawnSteps : public SilentRunHost {
 public:
  void DrawCycleStep(const CycleStepInputs& in, const CycleRecorderState&) override {
    steps.push_back(in);
  }
  std::vector<CycleStepInputs> steps;
};

TEST_F(WholeRunTest, TheTuningWindowIsGivenThePointsRpmValveEventsAndBurn) {
  HeadlessCalculation& c = Load("CURENGPR.QRV", "3500", "1", "500");
  c.config.TunePressuresFlag = 1;
  DrawnSteps drawn;
  ASSERT_TRUE(CalcPerformance(c.Context(*c.real, drawn)));
  ASSERT_GE(drawn.steps.size(), 180u);
  const ValveTables& t = c.real->Model().valveTables;
  EXPECT_GT(t.ExhaustOpenAngle, 45);
  EXPECT_LT(t.ExhaustOpenAngle, t.IntakeOpenAngle);
  int outside = 0;
  for (const CycleStepInputs& in : drawn.steps) {
    EXPECT_EQ(in.PointRpm, 3500);
    EXPECT_EQ(in.ExhaustOpenAngle, t.ExhaustOpenAngle);
    EXPECT_EQ(in.IntakeOpenAngle, t.IntakeOpenAngle);
    EXPECT_GT(in.IntakeLobeLiftInUse, 0.2);
    EXPECT_GT(in.ExhaustLobeLiftInUse, 0.2);
    EXPECT_GT(in.BurnDuration, 20);
    EXPECT_GT(in.BurnStartAngle, 600);
    EXPECT_LT(in.BurnStartAngle, 720);
    // Inside the crank span of the window's graphs.
    outside +=
        in.CrankAngle < in.ExhaustOpenAngle - 30 || in.CrankAngle > in.ExhaustOpenAngle + 750;
    if (HasFailure()) break;
  }
  EXPECT_EQ(outside, 0);
}

TEST_F(WholeRunTest, ARunKeepsTheIntakeTuningFiguresForTheAnalysis) {
  HeadlessCalculation& c = Load("CURENGPR.QRV", "4000", "1", "500");
  c.results->AnalysisRefs = {};
  ASSERT_TRUE(c.Run());
  const RunnerValues& r = c.real->Model().runners;
  EXPECT_GT(r.TargetIntakeVelocity, 200);
  EXPECT_GT(r.HelmholtzRpm, 1000);
  EXPECT_EQ(c.results->AnalysisRefs.TargetIntakeVelocity, r.TargetIntakeVelocity);
  EXPECT_EQ(c.results->AnalysisRefs.HelmholtzRpm, r.HelmholtzRpm);
}

TEST_F(WholeRunTest, TheTurboExamplesSettleOverTheirRangeWithTheBoostTheirNotesGive) {
  struct Case {
    const char* file;
    const char* start;
    const char* step;
    double boostLow, boostHigh;  // psi at the torque peak
  };
  // A 15 psi wastegate on the 2.0 litre and on the diesel's turbo.
  const Case cases[] = {{"2.0L 16V Turbo.QRV", "2500", "500", 13, 16},
                        {"5.9L I6 Turbo Diesel.QRV", "1200", "200", 13, 16}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.file);
    HeadlessCalculation& c = Load(k.file, k.start, "10", k.step);
    ASSERT_TRUE(c.Run());
    ASSERT_EQ(c.results->RpmPointCount, 10);
    int peak = 1;
    for (int p = 1; p <= 10; ++p) {
      EXPECT_EQ(Cell(p, row::CalcErrorRow), 0) << Cell(p, row::RpmRow);
      if (Cell(p, row::TorqueRow) > Cell(peak, row::TorqueRow)) peak = p;
    }
    // A compressor sized for the top end works close to its surge line
    // where the boost first comes in (the 2.0 litre at 2500 RPM, 12 psi at
    // its least flow): a little surge there, none from the torque peak up.
    for (int p = 1; p <= 10; ++p) {
      const double surge = Cell(p, row::SurgePercentRow);
      if (p < peak)
        EXPECT_LT(surge, 10) << Cell(p, row::RpmRow);
      else
        EXPECT_EQ(surge, 0) << Cell(p, row::RpmRow);
    }
    // The boost row of a supercharged run holds psi.
    EXPECT_GE(Cell(peak, row::IntakeVacuumRow), k.boostLow);
    EXPECT_LE(Cell(peak, row::IntakeVacuumRow), k.boostHigh);
  }
}

TEST_F(WholeRunTest, TheTurboExamplesSettleAtTheSpeedsWhereTheirBoostComesIn) {
  struct Case {
    const char* file;
    const char* start;
    const char* points;
    const char* step;
    int onset;          // the point where the boost comes in
    double leastBoost;  // psi there
  };
  // Each cycle's boost there moves the next cycle's air by nearly as much
  // as that air moved the boost, and the compressor's efficiency creeps on
  // with it: left to creep, the 2.0 litre stops short at 9 psi and the
  // diesel swept in 100 RPM steps stays unsettled at 1200 and 1300 RPM.
  const Case cases[] = {{"2.0L 16V Turbo.QRV", "2500", "1", "500", 1, 10},
                        {"5.9L I6 Turbo Diesel.QRV", "1000", "5", "100", 4, 10}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.file);
    HeadlessCalculation& c = Load(k.file, k.start, k.points, k.step);
    ASSERT_TRUE(c.Run());
    for (int p = 1; p <= c.results->RpmPointCount; ++p)
      EXPECT_EQ(Cell(p, row::CalcErrorRow), 0) << Cell(p, row::RpmRow);
    EXPECT_GE(Cell(k.onset, row::IntakeVacuumRow), k.leastBoost);
  }
}

TEST_F(WholeRunTest, ADieselIsNotWarnedOfSparkKnockNorGivenAnIdleVacuum) {
  HeadlessCalculation& c = Load("5.9L I6 Turbo Diesel.QRV", "1600", "3", "400");
  ASSERT_TRUE(c.Run());
  ASSERT_TRUE(CompressionIgnition(c.engine));
  // Its knock index is high: a spark engine's figure, not a diesel's.
  EXPECT_GT(Cell(1, row::KnockIndexRow), 4);
  const ResultNotes notes = BuildResultNotes(*c.results, c.engine, c.prefs, 0, 0);
  EXPECT_EQ(notes.NotesText.find("detonation"), std::string::npos) << notes.NotesText;
  EXPECT_EQ(notes.NotesSummary.find("Detonation"), std::string::npos) << notes.NotesSummary;
  // "Est. Idle Vacuum, in Hg" gives no figure.
  const std::string idle = c.results->SpecialCalcLines[19].substr(39);
  EXPECT_NE(idle.find("Idle Vacuum"), std::string::npos) << idle;
  EXPECT_NE(idle.find(" na"), std::string::npos) << idle;
  EXPECT_EQ(idle.find_first_of("0123456789"), std::string::npos) << idle;

  AnalysisEntries entries;
  entries.RpmEntry = "2800";
  entries.ApplicationIndex = 1;
  entries.ApplicationText = "Street/Strip";
  const auto report = BuildAnalysisReport(
      entries, GatherAnalysisFacts(*c.results, c.engine, c.prefs, 0), home.path());
  ASSERT_TRUE(report);
  std::string text = report->ReportText;
  for (char& ch : text) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  for (const char* word : {"detonation", "octane", "spark", "idle vacuum", "dynamic compression"})
    EXPECT_EQ(text.find(word), std::string::npos) << word << "\n" << report->ReportText;
  EXPECT_NE(report->ReportText.find("pounds per hour of DIESEL."), std::string::npos);
}

TEST_F(WholeRunTest, AChainRunsTheEngineOncePerChainedValueAndPutsTheSpecBack) {
  HeadlessCalculation& c = Load("CURENGPR.QRV", "5000", "1", "500");
  const std::string centerline = c.engine.SpecStore[slot::IntakeCenterline];
  // The intake centerline, first on the chain list, at 100 and 112 degrees.
  c.engine.SpecStore[slot::ChainOff] = "0";
  c.engine.SpecStore[slot::ChainSpecCount] = "1";
  c.engine.SpecStore[slot::ChainSpec1] = "0";
  c.engine.SpecStore[slot::ChainSteps1] = "0";
  c.engine.SpecStore[slot::ChainStart1] = "100";
  c.engine.SpecStore[slot::ChainStep1] = "12";
  ASSERT_TRUE(c.Run());
  EXPECT_EQ(c.shell.ChainFlag, 3);
  EXPECT_EQ(c.results->ResultRowCount, 7);  // three rows per chained value, after the RPM row
  EXPECT_TRUE(prompter.shown.empty()) << prompter.shown.front().text;
  const double early = Cell(1, 2), late = Cell(1, 5);  // the power rows
  EXPECT_GT(early, 250);
  EXPECT_GT(late, 250);
  EXPECT_NE(early, late);
  EXPECT_EQ(c.engine.SpecStore[slot::IntakeCenterline], centerline);
}

TEST_F(WholeRunTest, ABackPressureThatDoesNotSettleIsLoggedOnceARun) {
  HeadlessCalculation& c = Load("CURENGPR.QRV", "6000", "1", "500");
  c.engine.SpecStore[slot::ExhaustSystemCfm] = "15";  // all but blocked
  c.prefs.Prefs[kPrefWriteErrorLog] = 1;
  ASSERT_TRUE(c.Run());
  auto log = TextReader::Open(CalcErrorLog::Path(c.folder));
  ASSERT_TRUE(log);
  // The engine fails in other ways too; the iteration says so once.
  std::string line;
  int lines = 0;
  while (log->ReadLine(line))
    lines += line == "RPM: 6000  Exhaust back pressure did not settle; results are rough";
  EXPECT_EQ(lines, 1);
}

TEST_F(WholeRunTest, ATurbineThatCannotPassTheExhaustEndsTheRunKeepingThePointsBefore) {
  HeadlessCalculation& c = Load("2.0L 16V Turbo.QRV", "2500", "3", "500");
  // A nozzle far too small: past the wastegate the turbine finds no flow
  // at 3000 RPM. (Just under 0.3 in, where the turbine runs near the
  // nozzle's pressure ratio limit of 7, the point it fails at jumps about
  // with the nozzle.)
  c.engine.SpecStore[slot::TurboNozzleDiameter] = "0.25";
  ASSERT_TRUE(c.Run());
  EXPECT_EQ(c.results->Status, RunStatus::TurbochargerFailedAt(2));
  EXPECT_TRUE(ResultCellWritten(*c.results, 1, row::TorqueRow));
  EXPECT_FALSE(ResultCellWritten(*c.results, 2, row::TorqueRow));
}

}  // namespace
}  // namespace vm::testing
