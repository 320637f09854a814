// What a run knew beyond its table (the points it could not follow, the
// trials after it) stays with its saved test: put back from the test
// library or the History log, the test shows the marks and notes of its
// run, while its file keeps the layout every reader reads, and a test saved
// by the release before opens as it did.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <utility>

#include "engine/spec_help_file.h"
#include "engine/spec_slots.h"
#include "filelib/engine_file_damage.h"
#include "platform/number_forms.h"
#include "platform/program_folder.h"
#include "platform/text_file.h"
#include "results/analysis_facts.h"
#include "results/analysis_rules.h"
#include "results/not_physical_marks.h"
#include "results/results_display.h"
#include "results/run_findings_record.h"
#include "results/test_file_read.h"
#include "results/test_results_file.h"
#include "saving/save_file.h"
#include "sim/table/impossible_points.h"
#include "sim/table/result_rows.h"
#include "sim/table/settings_at_limits.h"
#include "support/file_lines.h"
#include "support/shown_results_fixture.h"
#include "support/test_paths.h"

namespace vm::testing {
namespace {
namespace fs = std::filesystem;

const TestLocation kLibrary{TestPlace::Library, "DYNO1", "T1"};
const TestLocation kHistory{TestPlace::History, "", "00"};

bool SameFindings(const RunResults& a, const RunResults& b) {
  const CureTrials& x = a.Cures;
  const CureTrials& y = b.Cures;
  const auto sameSetting = [](const std::optional<SettingCure>& p,
                              const std::optional<SettingCure>& q) {
    if (!p || !q) return !p && !q;
    return p->slot == q->slot && p->caption == q->caption && p->window == q->window &&
           p->was == q->was && p->movedTo == q->movedTo && p->gives == q->gives &&
           p->points == q->points && p->withPower == q->withPower && p->failed == q->failed &&
           p->mended == q->mended && p->undone == q->undone &&
           p->mendedAt.size() == q->mendedAt.size() &&
           std::equal(p->mendedAt.begin(), p->mendedAt.end(), q->mendedAt.begin(),
                      [](const RpmStretch& u, const RpmStretch& v) {
                        return u.first == v.first && u.last == v.last;
                      });
  };
  const auto sameRange = [](const RangeTrial& p, const RangeTrial& q) {
    if (p.start != q.start || p.steps != q.steps || p.step != q.step || p.shown != q.shown ||
        p.withPower != q.withPower || p.power.size() != q.power.size())
      return false;
    for (std::size_t i = 0; i < p.power.size(); ++i)
      if (p.power[i].first != q.power[i].first || p.power[i].last != q.power[i].last) return false;
    return true;
  };
  const auto samePrefs = [](const std::optional<NotesPreferences>& p,
                            const std::optional<NotesPreferences>& q) {
    if (!p || !q) return !p && !q;
    return p->allowChassisDynoLoss == q->allowChassisDynoLoss &&
           p->calcRepeatability == q->calcRepeatability;
  };
  return a.SaidCanNotRun == b.SaidCanNotRun && a.CouldNotHold == b.CouldNotHold &&
         a.StepFailed == b.StepFailed && x.warnedAgain == y.warnedAgain && x.letPass == y.letPass &&
         samePrefs(a.NotesPrefs, b.NotesPrefs) && x.made == y.made && x.stopped == y.stopped &&
         x.settingRuns == y.settingRuns && x.opened == y.opened &&
         x.openedBroken == y.openedBroken && x.pastShown == y.pastShown &&
         x.cleanShown == y.cleanShown && x.changed == y.changed &&
         sameSetting(x.setting, y.setting) && sameRange(x.range, y.range);
}

// The record as the release before read it. It knew the fields held, hold,
// failed, cures, setting, range, warned and prefs, each read as this
// release reads it but for one: its `setting=` held exactly eight values
// and was dropped with any other count. Every other field it passed over.
RunResults ReadByTheReleaseBefore(const std::string& line, int points) {
  static const std::vector<std::string> known = {"held",    "hold",  "failed", "cures",
                                                 "setting", "range", "warned", "prefs"};
  std::string kept;
  for (std::size_t start = 0; start != std::string::npos;) {
    const std::size_t end = line.find('|', start);
    const std::string field = line.substr(start, end == std::string::npos ? end : end - start);
    start = end == std::string::npos ? end : end + 1;
    const std::string name = field.substr(0, field.find('='));
    if (kept.empty()) {
      kept = field;  // the record's tag
      continue;
    }
    if (std::find(known.begin(), known.end(), name) == known.end()) continue;
    if (name == "setting" && std::count(field.begin(), field.end(), ',') != 7) continue;
    kept += "|" + field;
  }
  RunResults read;
  ReadRunFindings(kept, points, read);
  return read;
}

class RunFindingsFileTest : public ShownResultsTest {
 protected:
  void SetUp() override {
    FillSoundRun(9);
    fs::create_directories(home.path() / "SAVEDDTA" / "DYNO1");
    fs::create_directories(home.path() / "HISTORY");
  }
  // The nine-point run over its first `points`, every figure one an
  // engine can give.
  void FillSoundRun(int points) {
    FillNinePointRun();
    for (int p = 1; p <= 9; ++p) {
      if (p > points) {
        results->ResultsTable[static_cast<std::size_t>(p)].fill(std::string(8, '\0'));
        continue;
      }
      for (const auto& [row, text] : {std::pair{row::VolEffRow, "86.1"},
                                      {row::AirFlowRow, "349"},
                                      {row::FuelFlowRow, "97.6"},
                                      {row::ThermalEfficiencyRow, "31.56"},
                                      {row::ImepRow, "170"}})
        SetResultCell(*results, p, row, text);
    }
    results->RpmPointCount = static_cast<int16_t>(points);
  }
  // The last two points held no value of their cycle: their figures read
  // like any others, but the run said it could not follow the engine.
  void MarkTheRunsFindings() {
    results->SaidCanNotRun.set(8);
    results->SaidCanNotRun.set(9);
    results->CouldNotHold[8] = "the end gas's ignition delay, | %, beyond a number";
    results->Cures.made = true;
    results->Cures.settingRuns = 2;
    results->Cures.setting =
        SettingCure{slot::CarbCfmRating, "Total CFM Rating", "Intake Specs", "60", "188",
                    CureGives::Power, 9, 9};
    results->Cures.warnedAgain = {
        "Carb or Throttle Body CFM Rating looks VERY restrictive for this engine size."};
  }
  std::string Read(const TestLocation& at) {
    return *ReadFileBytes(*TestFilePath(at, "DAT", programFolder));
  }
};

TEST_F(RunFindingsFileTest, ATestPutBackShowsTheMarksAndNotesOfItsRun) {
  MarkTheRunsFindings();
  ShowCalcResults(Context());
  const RunResults atTheRun = *results;
  const ResultNotes notes = view.Notes;
  const PeakSummary peaks = view.Peaks;
  const std::string peakLabel = view.PeakLabel;
  ASSERT_EQ(view.NotPhysicalPoints, results->SaidCanNotRun);
  ASSERT_TRUE(peaks.AvgPowerNotPhysical);
  ASSERT_NE(notes.NotesText.find("not physical"), std::string::npos);
  ASSERT_TRUE(SaveTestResults(Context(), kLibrary, "marked"));
  ASSERT_TRUE(SaveTestResults(Context(), kHistory, "History Log"));

  for (const TestLocation& at : {kLibrary, kHistory}) {
    SCOPED_TRACE(at.place == TestPlace::History ? "History log" : "test library");
    // Another run is shown when the test is put back.
    FillSoundRun(9);
    ShowCalcResults(Context());
    ASSERT_TRUE(view.NotPhysicalPoints.none());
    ASSERT_TRUE(LoadTestFile(Context(), at, "DAT"));
    EXPECT_TRUE(SameFindings(*results, atTheRun));
    EXPECT_EQ(view.NotPhysicalPoints, atTheRun.SaidCanNotRun);
    EXPECT_EQ(view.Notes.NotesText, notes.NotesText);
    EXPECT_EQ(view.Notes.NotesSummary, notes.NotesSummary);
    EXPECT_EQ(view.Notes.Caption, notes.Caption);
    EXPECT_EQ(view.Notes.Color, notes.Color);
    EXPECT_EQ(view.Peaks.PeakPowerNotPhysical, peaks.PeakPowerNotPhysical);
    EXPECT_EQ(view.Peaks.AvgTorqueNotPhysical, peaks.AvgTorqueNotPhysical);
    EXPECT_EQ(view.PeakLabel, peakLabel);
    // Saved again, the test is the same file.
    ASSERT_TRUE(SaveTestResults(Context(), {TestPlace::Library, "DYNO1", "AGAIN"}, "marked"));
    EXPECT_EQ(Read({TestPlace::Library, "DYNO1", "AGAIN"}), Read(kLibrary));
  }
}

// The gas behind a point's temperature rows goes with the test where no
// engine holds it: the point opens void as the run showed it. A point
// whose intake row back flow carried below any gas, its gas flowing in
// warm, opens as it ran, its other figures standing; gas an engine holds
// is not kept at all.
TEST_F(RunFindingsFileTest, ATestKeepsTheGasNoEngineHoldsAndOpensAsItRan) {
  GasReadings warm;
  warm.intakePort.Step(626, 14.4, 1.0);
  warm.intakePort.Step(1171, 15.2, -0.255);
  warm.exhaustPort.Step(1900, 16, 1.2);
  warm.cylinder.Step(700, 14, 0);
  for (int p = 1; p <= 9; ++p) results->Gas[static_cast<std::size_t>(p)] = warm;
  results->Gas[4]->intakePort.Step(2.4, 13.9, 0);
  SetResultCell(*results, 4, row::IntakeTempRow, "-458");
  SetResultCell(*results, 5, row::IntakeTempRow, "-458");
  ShowCalcResults(Context());
  const auto atTheRun = view.NotPhysicalPoints;
  ASSERT_TRUE(atTheRun.test(4));
  ASSERT_FALSE(atTheRun.test(5));
  ASSERT_TRUE(NotPhysicalCell(view, row::IntakeTempRow, 5));
  EXPECT_EQ(RunFindingsLine(*results), "Run findings|gas=4,intake,2.4,13.9|prefs=0,0");
  ASSERT_TRUE(SaveTestResults(Context(), kLibrary, "port gas"));

  FillSoundRun(9);
  ShowCalcResults(Context());
  ASSERT_TRUE(view.NotPhysicalPoints.none());
  ASSERT_TRUE(LoadTestFile(Context(), kLibrary, "DAT"));
  EXPECT_EQ(view.NotPhysicalPoints, atTheRun);
  EXPECT_TRUE(NotPhysicalCell(view, row::IntakeTempRow, 5));
  EXPECT_FALSE(NotPhysicalCell(view, row::TorqueRow, 5));

  // Every gas possible: none kept.
  FillSoundRun(9);
  for (int p = 1; p <= 9; ++p) results->Gas[static_cast<std::size_t>(p)] = warm;
  EXPECT_EQ(RunFindingsLine(*results).find("gas="), std::string::npos);
}

TEST_F(RunFindingsFileTest, TheFileKeepsItsLayoutLineForLine) {
  const TestLocation plainTest{TestPlace::Library, "DYNO1", "PLAIN"};
  ShowCalcResults(Context());
  ASSERT_TRUE(SaveTestResults(Context(), plainTest, "plain"));
  const auto plain = CrLfLines(Read(plainTest));
  MarkTheRunsFindings();
  ShowCalcResults(Context());
  ASSERT_TRUE(SaveTestResults(Context(), kLibrary, "plain"));
  const auto marked = CrLfLines(Read(kLibrary));

  // Rows 0..50 of 10 cells after the 6 head lines: the spare row 50 starts
  // on line 507, and only its first cell holds the findings.
  // The notes after the Special Calculations tell the marks; every line
  // before them stands where it stood.
  const std::size_t spare = 6 + 50 * 10;
  const std::size_t notes = spare + 10 + 34 + 1;
  ASSERT_EQ(plain[notes - 1], "-99999");
  ASSERT_EQ(marked[notes - 1], "-99999");
  for (std::size_t i = 0; i < notes; ++i) {
    if (i == spare) continue;
    EXPECT_EQ(marked[i], plain[i]) << "line " << i + 1;
  }
  // A run with no marks keeps only the preferences its notes read.
  EXPECT_EQ(plain[spare], "Run findings|prefs=0,0");
  EXPECT_EQ(marked[spare].rfind("Run findings|held=8,9|", 0), 0u) << marked[spare];
  EXPECT_EQ(marked[6], "Engine RPM");
  EXPECT_EQ(marked[spare + 10], "Special line 2" + std::string(61, ' '));

  // The grid and the box read from either file are the same.
  TestFileContents a, b;
  ASSERT_EQ(ReadTestFile(*TestFilePath(plainTest, "DAT", programFolder), "DAT", a),
            ReadOutcome::Read);
  ASSERT_EQ(ReadTestFile(*TestFilePath(kLibrary, "DAT", programFolder), "DAT", b),
            ReadOutcome::Read);
  EXPECT_EQ(a.cells, b.cells);
  EXPECT_EQ(a.boxLines, b.boxLines);
}

// A chain test keeps no findings: its table holds no single run's points.
TEST_F(RunFindingsFileTest, AChainTestWritesNoRecord) {
  FillChainRun(2, 3);
  results->SaidCanNotRun.set(1);
  ShowCalcResults(Context());
  EXPECT_TRUE(view.NotPhysicalPoints.none());
  ASSERT_TRUE(SaveTestResults(Context(), kLibrary, "chain"));
  const auto lines = CrLfLines(*ReadFileBytes(*TestFilePath(kLibrary, "CHN", programFolder)));
  for (const auto& line : lines) EXPECT_EQ(line.find("Run findings"), std::string::npos);
}

TEST_F(RunFindingsFileTest, ATestSavedByTheReleaseBeforeOpensAsBefore) {
  // The 383 with a 60 cfm carburettor at 4000 / 2 / 1000, saved by the
  // release before, whose run held no value of its cycle at either point.
  const fs::path from = fs::path(VELMORA_FIXTURE_DIR) / "oldtests";
  fs::create_directories(home.path() / "SAVEDDTA" / "OLDREL");
  for (const char* end : {"DAT", "SPC", "PLT"})
    fs::copy_file(from / (std::string("R383.") + end),
                  home.path() / "SAVEDDTA" / "OLDREL" / (std::string("R383.") + end));
  const TestLocation old{TestPlace::Library, "OLDREL", "R383"};
  ASSERT_TRUE(LoadTestFile(Context(), old, "DAT"));
  EXPECT_TRUE(prompter.shown.empty());
  EXPECT_EQ(results->RpmPointCount, 2);
  EXPECT_EQ(grid.Text(0, 1), "4000    ");
  // Nothing of its run beyond the table: it says what its table shows.
  EXPECT_TRUE(results->SaidCanNotRun.none());
  EXPECT_FALSE(results->Cures.made);
  EXPECT_TRUE(results->CouldNotHold[1].empty());
  EXPECT_EQ(view.NotPhysicalPoints,
            ImpossiblePoints(*results, BoundsOfSpecsRead(results->Specs.get())));
  // What its table shows: at 4000 RPM a boost that leaves less than a
  // vacuum, a volumetric efficiency of 0 beside 581 CFM, an intake below
  // absolute zero; at 5000 power from no air and no fuel. Both points are
  // told from the first; no trial is kept with it to tell.
  EXPECT_EQ(view.NotPhysicalPoints.to_ulong(), (1ul << 1) | (1ul << 2));
  EXPECT_NE(view.Notes.NotesText.find("At 2 of the 2 RPMs calculated, from 4000 RPM, the figures "
                                      "are missing or not physical"),
            std::string::npos)
      << view.Notes.NotesText;
  EXPECT_NE(view.Notes.NotesText.find("At 4000 RPM the table shows a volumetric efficiency that "
                                      "the air flow does not give"),
            std::string::npos);
  EXPECT_EQ(view.Notes.NotesText.find("calculate again"), std::string::npos);
  // Saved again by this release, its head, grid and Special Calculations
  // are the lines the release before wrote (its notes are built from its
  // own specs and the preferences now set, which its file does not keep).
  ASSERT_TRUE(SaveTestResults(Context(), {TestPlace::Library, "OLDREL", "AGAIN"},
                              "saved by the release before"));
  const auto before = CrLfLines(Read(old));
  const auto again = CrLfLines(Read({TestPlace::Library, "OLDREL", "AGAIN"}));
  const auto end = std::find(before.begin(), before.end(), "-99999");
  ASSERT_NE(end, before.end());
  const auto lines = static_cast<std::size_t>(end - before.begin()) + 1;
  ASSERT_GE(again.size(), lines);
  for (std::size_t i = 0; i < lines; ++i) EXPECT_EQ(again[i], before[i]) << "line " << i + 1;
}

// A test whose own specs can not be read tells only what its table shows,
// never a spec of the engine in front, and says once that it can not.
TEST_F(RunFindingsFileTest, ATestWhoseSpecsCanNotBeReadTellsOnlyWhatItsTableShows) {
  // The run: individual runners on a small carburettor, knock, dyno losses.
  engine.SpecStore[slot::ChassisDynoLoss] = "12";
  engine.SpecStore[slot::ManifoldType] = "6";
  prefs.Prefs[kPrefAllowChassisDynoLoss] = 1;
  for (int p = 1; p <= 9; ++p) {
    SetResultCell(*results, p, row::IntakeVacuumRow, "4.5");
    SetResultCell(*results, p, row::KnockIndexRow, "4.5");
  }
  ShowCalcResults(Context());
  const std::string atTheRun = view.Notes.NotesText;
  for (const char* told : {"'Chassis Dyno Losses'", "Individual Runner", "Knock Index"})
    ASSERT_NE(atTheRun.find(told), std::string::npos) << told;
  ASSERT_TRUE(SaveTestResults(Context(), kLibrary, "its specs lost"));
  const fs::path spc = *TestFilePath(kLibrary, "SPC", programFolder);
  const std::string whole = *ReadFileBytes(spc);

  // In front: a supercharged engine with other dyno losses.
  engine.SpecStore[slot::SuperchargerType] = "2";
  engine.SpecStore[slot::ChassisDynoLoss] = "25";
  engine.SpecStore[slot::MaxSafeImpellerRpm] = "1";
  const EngineData inFront = engine;
  // A line split in two a third of the way in: the opener would name it.
  std::string split = whole;
  std::size_t at = 0;
  for (std::size_t k = 0; k < CrLfLines(whole).size() / 3; ++k) at = split.find("\r\n", at) + 2;
  split.insert(split.find("\r\n", at) - 1, "\n");
  const struct {
    const char* what;
    std::optional<std::string> bytes;
    const char* told;  // what the message says of the file, where not its damage
  } cases[] = {
      {"missing", std::nullopt, "the file is missing"},
      {"cut short", whole.substr(0, whole.size() / 2), nullptr},
      {"split", split, nullptr},
      {"not text", std::string("VMPRO-QRV-En3.30\r\n\0\0", 20), "the file is not text"},
      {"another program's", std::string("Engine specs\r\n"),
       "the file is not a total engine file of this program"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.bytes)
      ASSERT_TRUE(SaveFileAtomic(spc, *c.bytes));
    else
      fs::remove(spc);
    // Where the file shows damage, its line and value as the opener finds
    // them.
    std::string told = c.told ? c.told : "";
    if (!c.told) {
      const auto checked = ReadCheckedEngineFile(*c.bytes, kTotalEngine, programFolder);
      ASSERT_TRUE(checked);
      ASSERT_NE(checked->damage.line, 0);
      const std::string line = std::to_string(checked->damage.line);
      told = checked->damage.ended
                 ? "the file ends after line " + std::to_string(checked->damage.line - 1)
                 : "line " + line + " holds '" + checked->damage.value + "'";
    }
    prompter.shown.clear();
    ASSERT_TRUE(LoadTestFile(Context(), kLibrary, "DAT"));
    const std::string& notes = view.Notes.NotesText;
    // What the table shows: vacuum, piston speed.
    EXPECT_NE(notes.find("severely limited due to a 'too small' carb"), std::string::npos);
    EXPECT_NE(notes.find("maximum piston speed of 3791 ft/min"), std::string::npos) << notes;
    // Nothing of specs: neither the run's nor those in front.
    for (const char* spec : {"Dyno", "Individual Runner", "Knock Index", "Impeller"})
      EXPECT_EQ(notes.find(spec), std::string::npos) << spec;
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_NE(prompter.shown[0].text.find("The engine specs saved with the test DYNO1\\T1 could "
                                          "not be read"),
              std::string::npos)
        << prompter.shown[0].text;
    EXPECT_NE(prompter.shown[0].text.find(told), std::string::npos)
        << prompter.shown[0].text;
    // Told once: the specs are not then offered as if they could be had.
    prompter.answers.assign(2, Answer::Yes);
    OfferSpecsOfShownTest(Context());
    EXPECT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(engine.SpecStore, inFront.SpecStore);
    // Nor does its analysis read a spec: neither the run's nor those in front.
    const AnalysisFacts facts = GatherAnalysisFacts(*results, prefs, shell.FuelInjectedFlag);
    EXPECT_FALSE(facts.SpecsRead);
    EXPECT_EQ(facts.SuperchargerType, 0);
    EXPECT_EQ(facts.ManifoldType, 0);
    EXPECT_EQ(facts.MaxSafeImpellerRpmText, "");
  }
}

// The analysis of a test put back, or of a run's results shown again after
// another engine was loaded, grades them against the engine that made them.
TEST_F(RunFindingsFileTest, TheAnalysisReadsTheSpecsOfTheEngineThatMadeTheResults) {
  // The run: individual runners, vacuum and knock in the table.
  engine.SpecStore[slot::ManifoldType] = "6";
  for (int p = 1; p <= 9; ++p) {
    SetResultCell(*results, p, row::IntakeVacuumRow, "4.5");
    SetResultCell(*results, p, row::KnockIndexRow, "4.5");
  }
  ShowCalcResults(Context());
  AnalysisEntries entries;
  entries.RpmEntry = "6000";
  entries.ApplicationIndex = 1;
  const auto keywords = [&](const AnalysisFacts& facts) {
    std::vector<std::string> out;
    for (const ParagraphRequest& r : SelectParagraphs(facts, entries)) out.push_back(r.Keyword);
    return out;
  };
  const std::vector<std::string> atTheRun =
      keywords(GatherAnalysisFacts(*results, prefs, shell.FuelInjectedFlag));
  ASSERT_NE(std::find(atTheRun.begin(), atTheRun.end(), "INTIR"), atTheRun.end());
  ASSERT_TRUE(SaveTestResults(Context(), kLibrary, "graded"));

  // In front since: a centrifugal supercharged engine on a single plane.
  engine.SpecStore[slot::SuperchargerType] = "2";
  engine.SpecStore[slot::ManifoldType] = "1";
  engine.SpecStore[slot::MaxSafeImpellerRpm] = "1";
  const std::vector<std::string> ofTheEngineInFront =
      keywords(GatherAnalysisFacts(*results, engine, prefs, shell.FuelInjectedFlag));
  ASSERT_NE(ofTheEngineInFront, atTheRun);

  {
    SCOPED_TRACE("the run's results shown again");
    ShowCalcResults(Context());
    EXPECT_EQ(keywords(GatherAnalysisFacts(*results, prefs, shell.FuelInjectedFlag)), atTheRun);
  }
  {
    SCOPED_TRACE("the test put back");
    ASSERT_TRUE(LoadTestFile(Context(), kLibrary, "DAT"));
    EXPECT_EQ(keywords(GatherAnalysisFacts(*results, prefs, shell.FuelInjectedFlag)), atTheRun);
  }
}

TEST_F(RunFindingsFileTest, ASpareRowOfAnotherKindIsNoRecord) {
  const struct {
    const char* name;
    std::string line;
    bool record;
    int held;  // points held afterwards
  } cases[] = {
      {"empty, as every earlier test", "", false, 0},
      {"a title", "Surge, %", false, 0},
      {"the tag alone", "Run findings", true, 0},
      {"held points", "Run findings|held=2,9", true, 2},
      {"a point beyond the test's", "Run findings|held=2,10", true, 0},
      {"a point 0", "Run findings|held=0", true, 0},
      {"no number", "Run findings|held=x", true, 0},
      {"a field of a later version", "Run findings|swirl=3|held=4", true, 1},
      {"a field without its sign", "Run findings|held", true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RunResults r;
    EXPECT_EQ(ReadRunFindings(c.line, 9, r), c.record);
    EXPECT_EQ(static_cast<int>(r.SaidCanNotRun.count()), c.held);
  }
  // A failure read as the writer spells it; any other is passed over.
  const struct {
    const char* line;
    RunStatus status;
  } failures[] = {
      {"Run findings|failed=error", {RunFailure::StoppedOnError}},
      {"Run findings|failed=turbo,9", RunStatus::TurbochargerFailedAt(9)},
      {"Run findings|failed=turbo", {}},
      {"Run findings|failed=turbo,21", {}},
      {"Run findings|failed=error,3", {}},
      {"Run findings|failed=melted", {}},
  };
  for (const auto& f : failures) {
    SCOPED_TRACE(f.line);
    RunResults r;
    ASSERT_TRUE(ReadRunFindings(f.line, 9, r));
    EXPECT_EQ(r.Status, f.status);
  }
  // The preferences of the notes, each within its list's choices.
  const struct {
    const char* line;
    std::optional<std::pair<int, int>> prefs;
  } preferences[] = {
      {"Run findings|prefs=1,2", std::pair{1, 2}},
      {"Run findings|held=2|prefs=0,0", std::pair{0, 0}},
      {"Run findings|prefs=2,0", std::nullopt},
      {"Run findings|prefs=1,3", std::nullopt},
      {"Run findings|prefs=1", std::nullopt},
      {"Run findings|prefs=1,2,0", std::nullopt},
      {"Run findings|prefs=-1,1", std::nullopt},
  };
  for (const auto& p : preferences) {
    SCOPED_TRACE(p.line);
    RunResults r;
    ASSERT_TRUE(ReadRunFindings(p.line, 9, r));
    ASSERT_EQ(r.NotesPrefs.has_value(), p.prefs.has_value());
    if (p.prefs) {
      EXPECT_EQ(r.NotesPrefs->allowChassisDynoLoss, p.prefs->first);
      EXPECT_EQ(r.NotesPrefs->calcRepeatability, p.prefs->second);
    }
  }
  // A record written while the counts stood at the end of `setting=` reads
  // as it did; counts that do not read leave the cure as one kept before
  // they were.
  for (const char* line :
       {"Run findings|cures=0,1|setting=12,power,9,6,a,b,c,d,5,4,1000-2000,4000-4500",
        "Run findings|cures=0,1|mended=5,4,1000-2000,4000-4500|setting=12,power,9,6,a,b,c,d",
        "Run findings|cures=0,1|setting=12,power,9,6,a,b,c,d|mended=5,4,1000-2000,4000-4500"}) {
    RunResults r;
    ASSERT_TRUE(ReadRunFindings(line, 9, r));
    ASSERT_TRUE(r.Cures.setting) << line;
    EXPECT_EQ(r.Cures.setting->failed, 5);
    EXPECT_EQ(r.Cures.setting->mended, 4);
    ASSERT_EQ(r.Cures.setting->mendedAt.size(), 2u);
    EXPECT_EQ(r.Cures.setting->mendedAt[1].first, 4000);
  }
  for (const char* counts : {"mended=10,1", "mended=3,4", "mended=2,1,3000-2000", "mended=x"}) {
    RunResults r;
    ASSERT_TRUE(ReadRunFindings(
        std::string("Run findings|cures=0,1|setting=12,power,9,6,a,b,c,d|") + counts, 9, r));
    ASSERT_TRUE(r.Cures.setting) << counts;
    EXPECT_EQ(r.Cures.setting->failed, 0) << counts;
    EXPECT_TRUE(r.Cures.setting->mendedAt.empty()) << counts;
  }
  // Cures that can not be read are passed over; without the runs, none.
  RunResults r;
  ASSERT_TRUE(ReadRunFindings(
      "Run findings|cures=2,1|setting=99999,power,9,9,a,b,c,d|range=1000,x,500,20,12", 9, r));
  EXPECT_FALSE(r.Cures.made);
  ASSERT_TRUE(ReadRunFindings("Run findings|cures=0,1|setting=12,better,9,9,a,b,c,d|"
                              "range=1000,20,500,20,12,3000-2000", 9, r));
  EXPECT_TRUE(r.Cures.made);
  EXPECT_FALSE(r.Cures.setting);
  EXPECT_FALSE(r.Cures.range.Run());
}

// The settings a trial can name: each number setting of the shipped
// engine's menus set to an end of the range its editor accepts, as the
// trial finds it there with the help files of `folder`.
std::vector<SettingAtLimit> SettingsAtAnEnd(const EngineData& shipped, const fs::path& folder) {
  std::vector<SettingAtLimit> found;
  for (int menu = kShortBlock; menu <= kSparkCurve; ++menu) {
    const auto help = ReadSpecHelpFile(menu, false, folder);
    if (!help) continue;
    const int items = SectionStart[menu + 1] - SectionStart[menu];
    for (int item = 0; item < items && item < static_cast<int>(help->size()); ++item) {
      const SpecHelp& h = (*help)[static_cast<std::size_t>(item)];
      for (const double end : {static_cast<double>(h.min), static_cast<double>(h.UpperLimit())}) {
        EngineData engine = shipped;
        engine.SpecStore[SectionStart[menu] + item] = PlainText(end);
        for (const SettingAtLimit& s : SettingsAtTheirLimits(engine, false, folder))
          if (s.slot == SectionStart[menu] + item) found.push_back(s);
      }
    }
  }
  return found;
}

TEST_F(RunFindingsFileTest, GeneratedFindingsComeBackAsSavedAndNoneIsRefused) {
  fs::create_directories(home.path() / "HELP");
  for (const auto& entry : fs::directory_iterator(ShippedDataDir() / "HELP"))
    fs::copy_file(entry.path(), home.path() / "HELP" / entry.path().filename());
  const std::vector<SettingAtLimit> settings = SettingsAtAnEnd(engine, home.path());
  ASSERT_GT(settings.size(), 40u);

  std::mt19937 random(122);
  auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
  const EngineData shipped = engine;
  int refused = 0;
  for (int run = 0; run < 150; ++run) {
    SCOPED_TRACE(run);
    const int points = 1 + pick(9);
    FillSoundRun(points);
    // What the notes read beside the marks: the engine's dyno losses, the
    // preferences, a small carburettor, knock and a calculation error.
    engine = shipped;
    engine.SpecStore[slot::ChassisDynoLoss] = pick(2) == 0 ? "0" : "12";
    prefs.Prefs[kPrefAllowChassisDynoLoss] = pick(2);
    prefs.Prefs[kPrefCalcRepeatability] = pick(3);
    for (int p = 1; p <= points; ++p) {
      if (pick(4) == 0) SetResultCell(*results, p, row::CalcErrorRow, "1");
      if (pick(4) == 0) SetResultCell(*results, p, row::IntakeVacuumRow, "4.5");
      if (pick(4) == 0) SetResultCell(*results, p, row::KnockIndexRow, "3.5");
    }
    for (int p = 1; p <= points; ++p)
      if (pick(3) == 0) results->SaidCanNotRun.set(static_cast<std::size_t>(p));
    for (int p = 1; p <= points; ++p)
      if (results->SaidCanNotRun.test(static_cast<std::size_t>(p)) && pick(2) == 0)
        results->CouldNotHold[static_cast<std::size_t>(p)] = "the cylinder's pressure, | %";
    for (int p = 1; p <= points; ++p)
      if (pick(4) == 0) results->StepFailed.set(static_cast<std::size_t>(p));
    if (pick(3) > 0) {
      CureTrials& cures = results->Cures;
      cures.made = true;
      // Warnings asked again before the told run, with the record's own
      // breaks and escapes in them.
      for (int w = pick(3); w > 0; --w)
        cures.warnedAgain.push_back("Carb CFM, | 50% " + std::to_string(w) + ".");
      // As let pass, worded otherwise, or kept from before they were.
      if (pick(2) == 0)
        for (const std::string& w : cures.warnedAgain) cures.letPass.push_back("VERY " + w);
      cures.stopped = pick(4) == 0;
      cures.settingRuns = pick(4);
      if (pick(2) == 0) {
        const SettingAtLimit& s =
            settings[static_cast<std::size_t>(pick(static_cast<int>(settings.size())))];
        const int withPower = pick(points + 1);
        cures.setting =
            SettingCure{s.slot, s.caption, "Short Block Specs",
                        s.text, s.movedIn, pick(2) == 0 ? CureGives::Power : CureGives::Physical,
                        points, withPower};
        // Judged on the RPMs that failed, or kept from before it was.
        if (pick(2) == 0) {
          SettingCure& c = *cures.setting;
          c.failed = 1 + pick(points);
          c.mended = 1 + pick(c.failed);
          for (int k = 0, rpm = 1000; k < c.mended; ++k, rpm += 1000)
            c.mendedAt.push_back({double(rpm), double(rpm + 500 * pick(2))});
        }
      } else if (pick(2) == 0) {
        // A lower range as the calculation conditions accept it: a Starting
        // RPM of 500 to 20,000, 1 to 20 steps.
        RangeTrial& range = cures.range;
        range.start = 500 + 500 * pick(10);
        range.steps = 1 + pick(20);
        range.step = 250 * (1 + pick(4));
        range.shown = range.steps;
        range.withPower = pick(range.steps + 1);
        if (range.withPower > 0)
          range.power.push_back({double(range.start), double(range.start + range.step)});
      }
      // What the engine as opened gave, or kept from before it was tried;
      // a setting's cure the user's change undone.
      cures.opened = static_cast<OpenedGave>(pick(6));
      if (cures.setting) cures.setting->undone = pick(2) == 0;
      // Whether it ran broken, and the changes since it named, one with
      // the record's own breaks in its text.
      cures.openedBroken = pick(2) == 0;
      cures.pastShown = pick(2) == 0;
      cures.cleanShown = pick(2) == 0;
      const std::string changes[] = {"'Exh System CFM Rating' (Exhaust System Specs)",
                                     "'Bore, in' (Short Block Specs)",
                                     "'Lash, in' (Intake Valve Train Specs in Valve Train "
                                     "Dynamics Specs), with, breaks| and = signs"};
      for (int n = pick(4); n > 0; --n) cures.changed.push_back(changes[pick(3)]);
    }
    ShowCalcResults(Context());
    const RunResults atTheRun = *results;
    const ResultNotes notes = view.Notes;
    const TestLocation at = run % 2 == 0 ? kLibrary : kHistory;
    if (!SaveTestResults(Context(), at, "generated")) {
      ++refused;
      continue;
    }
    // Every other test is put back with another engine in front (a
    // supercharged one, with dyno losses, individual runners and a low safe
    // impeller RPM) and the preferences the notes read changed.
    if (pick(2) == 0) {
      engine.SpecStore[slot::SuperchargerType] = "2";
      engine.SpecStore[slot::ChassisDynoLoss] = "25";
      engine.SpecStore[slot::ManifoldType] = "6";
      engine.SpecStore[slot::MaxSafeImpellerRpm] = "1";
      prefs.Prefs[kPrefAllowChassisDynoLoss] = 1 - prefs.Prefs[kPrefAllowChassisDynoLoss];
      prefs.Prefs[kPrefCalcRepeatability] = prefs.Prefs[kPrefCalcRepeatability] == 2 ? 0 : 2;
    }
    // The release before opens it whole: all it knew of, the cure's
    // setting included; only the points where a step failed, the texts let
    // pass, the cure's counts and what the engine as opened gave it never
    // kept.
    TestFileContents saved;
    ASSERT_EQ(ReadTestFile(*TestFilePath(at, "DAT", programFolder), "DAT", saved),
              ReadOutcome::Read);
    RunResults asBefore = atTheRun;
    asBefore.StepFailed.reset();
    asBefore.Cures.letPass.clear();
    asBefore.Cures.opened = OpenedGave::Unknown;
    asBefore.Cures.openedBroken = false;
    asBefore.Cures.pastShown = false;
    asBefore.Cures.cleanShown = false;
    asBefore.Cures.changed.clear();
    if (asBefore.Cures.setting) {
      asBefore.Cures.setting->undone = false;
      asBefore.Cures.setting->failed = asBefore.Cures.setting->mended = 0;
      asBefore.Cures.setting->mendedAt.clear();
    }
    EXPECT_TRUE(SameFindings(ReadByTheReleaseBefore(saved.spareFirstCell, saved.points), asBefore))
        << saved.spareFirstCell;
    const EngineData inFront = engine;
    if (!LoadTestFile(Context(), at, "DAT")) {
      ++refused;
      continue;
    }
    EXPECT_TRUE(SameFindings(*results, atTheRun));
    EXPECT_EQ(view.Notes.NotesText, notes.NotesText);
    EXPECT_EQ(view.Notes.Caption, notes.Caption);
    EXPECT_EQ(view.Notes.Color, notes.Color);
    EXPECT_EQ(engine.SpecStore, inFront.SpecStore);
    EXPECT_EQ(view.NotPhysicalPoints, ImpossiblePoints(atTheRun, BoundsOf(*atTheRun.Specs)));
  }
  EXPECT_EQ(refused, 0);
}

}  // namespace
}  // namespace vm::testing
