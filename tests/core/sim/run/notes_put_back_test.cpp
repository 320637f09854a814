// A test saved after its run and put back shows what its run showed: runs
// of the shipped engines of each kind the notes tell of (a clean run, no
// brake power from some RPM up, figures that are not physical, a run
// stopped on the error answered No at its first question, a run the
// turbocharger stopped, a trial that found a cure) are made as the user
// makes them, saved as the Save Test Data window saves them, and put back
// from the test library's browser, from the History log's entry the run
// wrote and by the main window's Past Tests, each into a results window of
// its own. Each shows the notes, their summary, the panel's caption and
// colour, the points marked not physical and the marked peaks of its run,
// also when another engine is in front and the preferences the notes read
// were changed since (the offer of the test's specs declined); so do the
// run's own results, shown again by Past Tests after another engine was
// loaded.
#include <algorithm>
#include <bitset>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/sim/run/user_calc.h"
#include "core/sim/run/whole_run_fixture.h"
#include "engine/spec_slots.h"
#include "graphs/test_browser.h"
#include "results/history_grid.h"
#include "results/past_tests.h"
#include "results/save_test_flow.h"
#include "results/test_library.h"
#include "results/test_location.h"
#include "settings/preferences.h"
#include "sim/table/result_rows.h"
#include "support/hang_guard.h"

namespace vm::testing {
namespace {

constexpr char kSavedFolder[] = "RUNS";
constexpr char kSavedName[] = "PUTBACK";

// What a results window shows of a run beyond its figures.
struct NotesAndMarks {
  ResultNotes notes;
  std::bitset<kResultColumnCount> notPhysical;
  PeakSummary peaks;
  std::string peakLabel;
};

NotesAndMarks NotesAndMarksOf(const ResultsView& view) {
  return {view.Notes, view.NotPhysicalPoints, view.Peaks, view.PeakLabel};
}

void ExpectSameNotesAndMarks(const NotesAndMarks& atRun, const NotesAndMarks& back) {
  EXPECT_EQ(back.notes.NotesText, atRun.notes.NotesText);
  EXPECT_EQ(back.notes.NotesSummary, atRun.notes.NotesSummary);
  EXPECT_EQ(back.notes.Caption, atRun.notes.Caption);
  EXPECT_EQ(back.notes.Color, atRun.notes.Color);
  EXPECT_EQ(back.notPhysical, atRun.notPhysical);
  EXPECT_EQ(back.peaks.PeakTorqueNotPhysical, atRun.peaks.PeakTorqueNotPhysical);
  EXPECT_EQ(back.peaks.AvgTorqueNotPhysical, atRun.peaks.AvgTorqueNotPhysical);
  EXPECT_EQ(back.peaks.PeakPowerNotPhysical, atRun.peaks.PeakPowerNotPhysical);
  EXPECT_EQ(back.peaks.AvgPowerNotPhysical, atRun.peaks.AvgPowerNotPhysical);
  EXPECT_EQ(back.peakLabel, atRun.peakLabel);
}

// What a run must show for its case to be of its kind.
enum class Kind {
  Clean,
  NoPowerFromSomeRpm,
  NotPhysical,
  StoppedAtFirstQuestion,
  TurbochargerStopped,
  TrialCure,
  BoostWithDynoLosses
};

bool OfItsKind(Kind kind, const UserCalc& run) {
  const std::string& summary = run.view.Notes.NotesSummary;
  const auto says = [&](const char* words) { return summary.find(words) != std::string::npos; };
  const CureTrials& cures = run.results->Cures;
  switch (kind) {
    case Kind::Clean:
      return !says("No power") && run.view.NotPhysicalPoints.none() && !cures.made;
    case Kind::NoPowerFromSomeRpm:
      return says("No power from") && run.view.NotPhysicalPoints.none();
    case Kind::NotPhysical:
      return says("Results not physical") && run.view.NotPhysicalPoints.any();
    case Kind::StoppedAtFirstQuestion:
      return says("Stopped at an error");
    case Kind::TurbochargerStopped:
      return says("Turbo stopped the run");
    case Kind::TrialCure:
      return cures.made && (cures.setting || cures.range.Run()) &&
             run.view.Notes.NotesText.find("and calculate again.") != std::string::npos;
    case Kind::BoostWithDynoLosses:
      return says("Dyno Loss") && run.grid.Text(row::IntakeVacuumRow, 0).rfind("Boo", 0) == 0;
  }
  return false;
}

class NotesPutBack : public WholeRunTest {
 protected:
  NotesPutBack() { std::filesystem::create_directories(LibraryPath(home.path()) / kSavedFolder); }

  // The results window shown afresh, with the engine the run left in front.
  static std::unique_ptr<UserCalc> WindowBeside(const UserCalc& run) {
    auto back = std::make_unique<UserCalc>();
    back->folder = run.folder;
    back->engine = run.engine;
    back->shell = run.shell;
    back->prefs = run.prefs;
    back->config = run.config;
    back->names = run.names;
    return back;
  }
};

TEST_F(NotesPutBack, ATestPutBackShowsTheNotesAndMarksOfItsRun) {
  struct Case {
    const char* what;
    const char* engine;
    const char* start;
    const char* points;
    const char* step;
    int slot;  // a setting changed before the run, or -1
    const char* value;
    bool noAtFirstQuestion;
    Kind kind;
    // Another shipped engine loaded in front when the test is put back, or
    // none: the engine the run left. The run is made with dyno losses
    // allowed, and put back with them not and with the other repeatability.
    const char* inFront;
  };
  const Case cases[] = {
      {"a clean run", "350 SB V8 Street.QRV", "4000", "2", "1000", -1, "", false, Kind::Clean,
       nullptr},
      {"no power from 9000 RPM", "350 SB V8 Street.QRV", "1000", "20", "500", -1, "", false,
       Kind::NoPowerFromSomeRpm, nullptr},
      {"points not physical", "350 SB V8 Street.QRV", "2500", "9", "500",
       slot::IntakePortDiameter, "0.5", false, Kind::NotPhysical, nullptr},
      {"No at the first question", "350 SB V8 Street.QRV", "12000", "16", "500",
       slot::IntakePortDiameter, "0.5", true, Kind::StoppedAtFirstQuestion, nullptr},
      {"the turbocharger stopping the run", "5.9L I6 Turbo Diesel.QRV", "1000", "20", "500",
       slot::CarbCfmRating, "60", false, Kind::TurbochargerStopped, nullptr},
      {"a trial's cure", "2.0L 16V Turbo.QRV", "1000", "20", "500",
       slot::ExhaustValveTrainType + 1, "1000", false, Kind::TrialCure, nullptr},
      {"a turbocharged test put back over the shipped V8", "2.0L 16V Turbo.QRV", "1000", "20",
       "500", slot::ChassisDynoLoss, "10", false, Kind::BoostWithDynoLosses, "CURENGPR.QRV"},
      // Its run tells no small carburettor (the engine is supercharged);
      // notes read from the 350 in front would.
      {"a centrifugal test put back over the 350", "383 SB V8 Centrifugal SC.QRV", "4000", "2",
       "1000", slot::CarbCfmRating, "60", false, Kind::NotPhysical, "350 SB V8 Street.QRV"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HeadlessCalculation& loaded = Load(c.engine, c.start, c.points, c.step);
    if (c.slot >= 0) loaded.engine.SpecStore[c.slot] = c.value;
    auto run = std::make_unique<UserCalc>();
    run->folder = home.path();
    run->engine = loaded.engine;
    run->prefs = loaded.prefs;
    if (c.inFront) run->prefs.Prefs[kPrefAllowChassisDynoLoss] = 1;
    prompter.answers.assign(200, Answer::Yes);
    if (c.noAtFirstQuestion) prompter.answers.front() = Answer::No;
    ASSERT_EQ(EndsBeforeHangGuard("Calc HP", [&] { return run->Run(); }), CalcHpOutcome::Shown);
    ASSERT_TRUE(OfItsKind(c.kind, *run)) << run->view.Notes.NotesText;
    const NotesAndMarks atRun = NotesAndMarksOf(run->view);
    const std::string logged = run->config.History.HistoryFileNumbers[0];
    ASSERT_TRUE(ValidHistoryNumber(logged));
    SaveAsTheWindowDoes(*run, prompter, kSavedFolder, kSavedName);
    // What the user has in front when putting the test back.
    const auto windowBeside = [&] {
      std::unique_ptr<UserCalc> back = WindowBeside(*run);
      if (c.inFront) {
        back->engine = Load(c.inFront, "1000", "20", "500").engine;
        back->prefs.Prefs[kPrefAllowChassisDynoLoss] = 0;
        back->prefs.Prefs[kPrefCalcRepeatability] =
            run->prefs.Prefs[kPrefCalcRepeatability] == 2 ? 0 : 2;
      }
      return back;
    };

    // The offer of the test's engine specs is declined.
    prompter.answers.assign(4, Answer::No);
    const std::unique_ptr<UserCalc> browsed = windowBeside();
    ASSERT_TRUE(RetrieveBrowsedTest(browsed->Context(),
                                    {kSavedFolder, std::string(kSavedName) + ".DAT"}, false));
    {
      SCOPED_TRACE("from the test library");
      ExpectSameNotesAndMarks(atRun, NotesAndMarksOf(browsed->view));
    }
    const std::unique_ptr<UserCalc> logEntry = windowBeside();
    ASSERT_TRUE(RetrieveHistoryTest(logEntry->Context(), 0));
    ASSERT_EQ(logEntry->view.ShownTest->name, logged);
    {
      SCOPED_TRACE("from the History log");
      ExpectSameNotesAndMarks(atRun, NotesAndMarksOf(logEntry->view));
    }
    // Past Tests in a window that holds no results: the History's newest.
    const std::unique_ptr<UserCalc> past = windowBeside();
    ASSERT_TRUE(ShowPastTests(past->Context(), {}));
    ASSERT_EQ(past->view.ShownTest->name, logged);
    {
      SCOPED_TRACE("by Past Tests");
      ExpectSameNotesAndMarks(atRun, NotesAndMarksOf(past->view));
    }
    if (!c.inFront) continue;
    // The run's own results, still there, shown again by Past Tests after
    // the other engine was loaded and the preferences changed.
    const std::unique_ptr<UserCalc> kept = windowBeside();
    *kept->results = *run->results;
    kept->grid = run->grid;
    kept->view = run->view;
    ASSERT_TRUE(ShowPastTests(kept->Context(), {}));
    {
      SCOPED_TRACE("the run's own results by Past Tests");
      ExpectSameNotesAndMarks(atRun, NotesAndMarksOf(kept->view));
    }
  }
}

}  // namespace
}  // namespace vm::testing
