// Puts every test of the table back and compares what it shows with what
// its run showed: over the shipped engines, each over six RPM ranges as
// shipped and with one of six settings changed, and at 1000 / 20 / 500 with
// every number setting it runs with at each end of its range
// (support/cure_matrix.h). Each row is a whole Calc HP answered Yes at
// every question, the trials after it included, whose results display
// writes the History log's entry. The test is then saved into the test
// library as the Save Test Data window saves it (a name typed, replacing
// the test of that name on Yes), and put back by the three roads a user
// takes: the saved test browser's Retrieve, the History log's entry and the
// main window's Past Tests (the History's newest test), each into a results
// window of its own, once with the engine the run left in front and once
// with another shipped engine loaded in front and the preferences the notes
// read changed (the offer of the test's specs declined both times); and
// the run's own results are shown again by Past Tests after another engine
// was loaded and the preferences changed. What each shows must be what the
// run showed: the notes, their summary, the panel's caption and colour, the
// points whose figures are not physical, the peaks and averages drawn from
// them and the peak label, the torque and power rows' names, and the
// headings the results printout and the analysis report print (the engine
// named there); and the History log marks the entry's peaks as the run's
// peak label did.
// Each row's run also has every figure out of its row's bounds marked
// wherever it is shown (the grid's cells, the peaks and averages, the
// graph's points, the printed results report's words, a saved test read
// for a graph), and those marks come back with the test; --marks runs the
// marks' own rows instead (cure_matrix.h MarksRows: each engine over its
// own range and three others, as shipped and with each number setting at
// each end), where an engine as shipped over its own range shows none.
//
//   velmora_putback_sweep [--engine NAME]... [--variant TEXT]... [--table] [--ends]
//                         [--part K/N] [--jobs N] [--show] [--list]
// The row options are cure_matrix.h's; --jobs N runs N processes, each a
// part of the rows; --show prints each run's notes summary, questions and
// cure trials; --list prints the rows only. Prints each difference by
// row with both sides (the road named), then the tally, with the rows that
// differ only with another engine in front counted apart; ends with 2 when
// anything differs or a test could not be saved or put back.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "graphs/test_browser.h"
#include "platform/scripted_prompter.h"
#include "putback/shown_notes.h"
#include "results/history_grid.h"
#include "results/history_peak_marks.h"
#include "results/past_tests.h"
#include "results/save_test_flow.h"
#include "results/saved_test_marks.h"
#include "results/test_file_read.h"
#include "results/test_library.h"
#include "results/test_location.h"
#include "settings/preferences.h"
#include "support/cure_matrix.h"
#include "support/row_sweep.h"
#include "support/scratch_program_folder.h"
#include "support/user_calc_hp.h"
#include "support/yes_to_each.h"

namespace {

namespace fs = std::filesystem;
using namespace vm::bench;

// The library folder and name every row's test is saved under, each
// replacing the last as the user's Yes allows.
constexpr char kFolder[] = "PUTBACK";
constexpr char kTestName[] = "SWEPT";

struct Tally {
  long rows = 0, refused = 0, saved = 0, logged = 0, putBack = 0, mismatches = 0, failures = 0;
  // Rows whose test, put back with another engine in front, shows other
  // notes or marks than its run.
  long otherMismatches = 0;
  // The marks of figures that are not physical: rows showing any, the
  // points and cells marked, figures out of their rows' bounds left
  // unmarked somewhere they are shown, and marks on an engine as shipped
  // over its own range (a false alarm).
  long rowsMarked = 0, pointsMarked = 0, cellsMarked = 0, unmarked = 0, falseAlarms = 0;
  double seconds = 0;

  void Add(const Tally& t) {
    rows += t.rows;
    refused += t.refused;
    saved += t.saved;
    logged += t.logged;
    putBack += t.putBack;
    mismatches += t.mismatches;
    failures += t.failures;
    otherMismatches += t.otherMismatches;
    rowsMarked += t.rowsMarked;
    pointsMarked += t.pointsMarked;
    cellsMarked += t.cellsMarked;
    unmarked += t.unmarked;
    falseAlarms += t.falseAlarms;
    seconds += t.seconds;
  }
  std::string Line() const {
    std::ostringstream o;
    o << "TALLY " << rows << ' ' << refused << ' ' << saved << ' ' << logged << ' ' << putBack
      << ' ' << mismatches << ' ' << failures << ' ' << otherMismatches << ' ' << rowsMarked << ' '
      << pointsMarked << ' ' << cellsMarked << ' ' << unmarked << ' ' << falseAlarms << ' '
      << seconds;
    return o.str();
  }
  static std::optional<Tally> Read(const std::string& line) {
    std::istringstream in(line);
    std::string word;
    Tally t;
    if (!(in >> word) || word != "TALLY") return std::nullopt;
    in >> t.rows >> t.refused >> t.saved >> t.logged >> t.putBack >> t.mismatches >> t.failures >>
        t.otherMismatches >> t.rowsMarked >> t.pointsMarked >> t.cellsMarked >> t.unmarked >>
        t.falseAlarms >> t.seconds;
    return t;
  }
};

// Saves the results `calc` shows as the Save Test Data window does when the
// user picks the folder, types the name and description and clicks Save.
bool SaveAsTheWindowDoes(UserCalcHp& calc, const std::string& description) {
  YesToEach user;
  vm::ScopedPrompter scope(user);
  vm::SaveTestFlow flow(calc.Context(), vm::kSaveCurrentResults);
  flow.Activate();
  const auto& folders = flow.View().Folders;
  const auto at = std::find(folders.begin(), folders.end(), kFolder);
  if (at == folders.end()) return false;
  flow.SelectFolder(static_cast<int>(at - folders.begin()));
  flow.NameEdited(kTestName);
  flow.DescriptionEdited(description);
  return flow.Press(vm::kSaveOnlyButton) == vm::SaveTestStep::Close;
}

// A results window of its own, the engine, preferences and configuration
// as the run left them in front.
std::unique_ptr<UserCalcHp> WindowBeside(UserCalcHp& calc) {
  auto back = std::make_unique<UserCalcHp>();
  back->folder = calc.folder;
  back->engine = calc.engine;
  back->shell = calc.shell;
  back->prefs = calc.prefs;
  back->config = calc.config;
  back->names = calc.names;
  return back;
}

// The shipped engine after `engine` in the shipped engines' order (the first
// after the last) of the program folder `folder`, loaded once with its
// preferences; nothing when it does not load.
const UserCalcHp* OtherShippedEngine(const fs::path& engine, const fs::path& folder) {
  static std::map<fs::path, std::unique_ptr<UserCalcHp>> loaded;
  const std::vector<fs::path> shipped = ShippedEngines(folder);
  if (shipped.size() < 2) return nullptr;
  std::size_t at = 0;
  while (at < shipped.size() && shipped[at].filename() != engine.filename()) ++at;
  const fs::path& other = shipped[(at + 1) % shipped.size()];
  auto& slot = loaded[other];
  if (!slot) {
    std::string problem;
    slot = LoadUserEngine(other, folder, problem);
  }
  return slot.get();
}

// The results window of `WindowBeside`, the engine `other` loaded in front
// and the preferences the notes read changed from the run's: the user has
// moved on to another engine since the run.
std::unique_ptr<UserCalcHp> WindowWithAnotherEngine(UserCalcHp& calc, const UserCalcHp& other) {
  auto back = WindowBeside(calc);
  back->engine = other.engine;
  auto& prefs = back->prefs.Prefs;
  prefs[vm::kPrefAllowChassisDynoLoss] = prefs[vm::kPrefAllowChassisDynoLoss] == 1 ? 0 : 1;
  prefs[vm::kPrefCalcRepeatability] = prefs[vm::kPrefCalcRepeatability] == 2 ? 0 : 2;
  return back;
}

// The run's own results window, its results still there, with another
// engine loaded in front and the preferences changed as above: Past Tests
// shows those results again.
std::unique_ptr<UserCalcHp> RunKeptWithAnotherEngine(UserCalcHp& calc, const UserCalcHp& other) {
  auto back = WindowWithAnotherEngine(calc, other);
  *back->results = *calc.results;
  back->grid = calc.grid;
  back->view = calc.view;
  return back;
}

struct PutBack {
  bool loaded = false;
  ShownNotes shown;
  std::vector<std::string> messages;  // what the user was told besides the specs' offer
};

// Puts the test back by `road` into the window `back`; the offer of its
// engine specs is declined.
template <typename Road>
PutBack PutBackInto(std::unique_ptr<UserCalcHp> back, const Road& road) {
  vm::ScriptedPrompter user;
  user.answers.assign(8, vm::Answer::No);
  vm::ScopedPrompter scope(user);
  PutBack out;
  out.loaded = road(back->Context());
  out.shown = ShownNotesOf(back->Context());
  for (const vm::Message& m : user.shown)
    if (m.buttons != vm::Buttons::YesNo) out.messages.push_back(m.text);
  return out;
}

// The same into a window of its own with the engine the run left in front.
template <typename Road>
PutBack PutBackBy(UserCalcHp& calc, const Road& road) {
  return PutBackInto(WindowBeside(calc), road);
}

bool FromTheLibrary(const vm::ResultsContext& context) {
  for (const std::string& file : vm::LibraryTests(kFolder, false, context.folder))
    if (vm::SplitFileName(file).base == kTestName)
      return vm::RetrieveBrowsedTest(context, {kFolder, file}, false);
  return false;
}

bool FromTheHistoryLog(const vm::ResultsContext& context) {
  return vm::RetrieveHistoryTest(context, 0);
}

// The main window's Past Tests button: in a window that holds no results,
// the History's newest test.
bool FromPastTests(const vm::ResultsContext& context) { return vm::ShowPastTests(context, {}); }

std::string OneLine(std::string text) {
  std::replace(text.begin(), text.end(), '\r', '/');
  return text;
}

void Tell(const MatrixRow& row, const std::string& what) {
  std::cout << row.Label() << " | " << what << '\n';
}

// Compares what `back` shows with the run's; true when it is the same.
bool SameAsTheRun(const MatrixRow& row, const char* road, const ShownNotes& atRun,
                  const PutBack& back, Tally& tally) {
  for (const std::string& m : back.messages)
    Tell(row, std::string("told from ") + road + ": " + OneLine(m));
  if (!back.loaded) {
    ++tally.failures;
    Tell(row, std::string("NOT PUT BACK from ") + road);
    return false;
  }
  ++tally.putBack;
  const std::vector<std::string> differences = vm::bench::NotesDifferences(atRun, back.shown);
  for (const std::string& d : differences) Tell(row, std::string("MISMATCH from ") + road + ": " + d);
  return differences.empty();
}

void SweepRow(const MatrixRow& row, bool show, Tally& tally, const fs::path& folder) {
  std::unique_ptr<UserCalcHp> calc = LoadRow(row, folder);
  if (!calc) {
    Tell(row, "the engine file does not load");
    ++tally.failures;
    return;
  }
  const std::string logged = calc->config.History.HistoryFileNumbers[0];
  RunCalcHpAsUser(*calc);
  ++tally.rows;
  if (calc->outcome != vm::CalcHpOutcome::Shown) {
    ++tally.refused;
    return;
  }
  const ShownNotes atRun = ShownNotesOf(calc->Context());
  // Every figure out of its row's bounds marked wherever it is shown, and
  // none on an engine as shipped over its own range.
  const vm::ResultsView& view = calc->view;
  long cells = 0;
  for (const auto& column : view.NotPhysicalCells) cells += static_cast<long>(column.count());
  if (cells > 0) ++tally.rowsMarked;
  tally.cellsMarked += cells;
  tally.pointsMarked += static_cast<long>(view.NotPhysicalPoints.count());
  if (cells > 0 && row.range.start == 0 && row.settings.empty()) {
    ++tally.falseAlarms;
    Tell(row, "FALSE ALARM: " + atRun.cellMarks);
  }
  for (const std::string& figure : vm::bench::UnmarkedFigures(calc->Context())) {
    ++tally.unmarked;
    Tell(row, "UNMARKED " + figure);
  }
  if (show) {
    const vm::CureTrials& cures = calc->results->Cures;
    Tell(row, atRun.notes.NotesSummary + " | questions " + std::to_string(calc->questions) +
                  " | points marked " + std::to_string(atRun.notPhysicalPoints.count()) +
                  " | trials " + (cures.made ? "made" : "none") +
                  (cures.setting ? ", setting " + cures.setting->caption : "") +
                  (cures.range.Run() ? ", range " + std::to_string(cures.range.start) : ""));
  }
  bool same = true, sameWithOther = true;
  const UserCalcHp* other = OtherShippedEngine(row.engine, folder);
  if (!other) {
    ++tally.failures;
    Tell(row, "NO OTHER shipped engine to put the test back in front of");
  }
  // The test put back by `road` with the run's engine in front, then with
  // another.
  const auto putBack = [&](const std::string& road, bool (*by)(const vm::ResultsContext&)) {
    same = SameAsTheRun(row, road.c_str(), atRun, PutBackBy(*calc, by), tally) && same;
    if (!other) return;
    sameWithOther = SameAsTheRun(row, (road + " with another engine in front").c_str(), atRun,
                                 PutBackInto(WindowWithAnotherEngine(*calc, *other), by), tally) &&
                    sameWithOther;
  };

  // The History log's entry the results display wrote, and its marks.
  const bool inTheLog = calc->config.History.HistoryFileNumbers[0] != logged &&
                        vm::ValidHistoryNumber(calc->config.History.HistoryFileNumbers[0]);
  if (inTheLog) {
    ++tally.logged;
    const std::string marks =
        PeakMarks(vm::HistoryEntryPeaks(calc->config.History, 0, calc->folder));
    if (marks != PeakMarks(atRun.peaks)) {
      Tell(row, "MISMATCH in the History log's entry: peaks not physical at the run " +
                    PeakMarks(atRun.peaks) + ", in the log " + marks);
      same = false;
    }
    putBack("the History log", FromTheHistoryLog);
    putBack("Past Tests", FromPastTests);
    if (other)
      sameWithOther =
          SameAsTheRun(row, "Past Tests with the run's results kept and another engine in front",
                       atRun, PutBackInto(RunKeptWithAnotherEngine(*calc, *other), FromPastTests),
                       tally) &&
          sameWithOther;
  } else {
    ++tally.failures;
    Tell(row, "NOT IN THE HISTORY LOG");
  }

  if (SaveAsTheWindowDoes(*calc, row.Label().substr(0, 60))) {
    ++tally.saved;
    putBack("the test library", FromTheLibrary);
    // The saved test on a graph, read without being put back.
    const vm::TestLocation saved{vm::TestPlace::Library, kFolder, kTestName};
    const auto path = vm::TestFilePath(saved, "DAT", calc->folder);
    vm::TestFileContents file;
    if (path && vm::ReadTestFile(*path, "DAT", file) == vm::ReadOutcome::Read &&
        vm::MarksOfSavedTest(file, saved, calc->folder).cells != view.NotPhysicalCells) {
      Tell(row, "MISMATCH in the marks of the saved test read for a graph");
      same = false;
    }
  } else {
    ++tally.failures;
    Tell(row, "NOT SAVED into the test library");
  }
  if (!same || !sameWithOther) ++tally.mismatches;
  if (same && !sameWithOther) ++tally.otherMismatches;
}

// `tallies`: the counts so far after every row, for the process that
// gathers the parts (the last one read is the part's, whole or cut short).
Tally SweepRows(const std::vector<MatrixRow>& rows, bool show, bool tallies,
                const fs::path& folder) {
  Tally tally;
  std::error_code ec;
  fs::create_directories(vm::LibraryPath(folder) / kFolder, ec);
  const auto started = std::chrono::steady_clock::now();
  for (const MatrixRow& row : rows) {
    SweepRow(row, show, tally, folder);
    tally.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    if (tallies) std::cout << tally.Line() << '\n';
    std::cout.flush();
  }
  return tally;
}

}  // namespace

int main(int argc, char** argv) {
  int exitCode = 0;
  const std::optional<Tally> swept =
      RunSweep<Tally>(argc, argv, "velmora_putback_sweep", SweepRows, exitCode);
  if (!swept) return exitCode;
  const Tally& t = *swept;
  std::printf(
      "\n%ld rows (%ld refused by the check or showing nothing), %ld saved into the test "
      "library, %ld in the History log, %ld put back\n"
      "mismatches %ld (rows whose test shows other notes or marks than its run), of them %ld "
      "only with another engine in front; tests not saved, logged or put back %ld\n"
      "marks: %ld rows showing any, %ld points and %ld cells marked; %ld figures out of their "
      "rows' bounds left unmarked where shown; %ld false alarms (marks on an engine as shipped "
      "over its own range)\n"
      "%.0f s of runs\n",
      t.rows, t.refused, t.saved, t.logged, t.putBack, t.mismatches, t.otherMismatches, t.failures,
      t.rowsMarked, t.pointsMarked, t.cellsMarked, t.unmarked, t.falseAlarms, t.seconds);
  return t.mismatches + t.failures + t.unmarked + t.falseAlarms == 0 ? 0 : 2;
}
