/*
 * Shows the history log as a grid of texts and turns clicks on its cells into edits of the log.
 * Entry 0 is the current test and entry i stands on grid row i + 1, below the headings.
 * ClickHistoryCell picks a handler by column; the handlers change only the index in memory and
 * report what happened. Writing the log out with StoreHistoryIndex and bringing a test back with
 * RetrieveHistoryTest are separate steps for the caller. The history count is clamped the same way
 * when filling, clicking and clearing, so that rows and entries agree.
 */
#include "results/history_grid.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "platform/number_forms.h"
#include "platform/program_folder.h"
#include "platform/prompter.h"
#include "platform/trim_blanks.h"
#include "results/history_format.h"
#include "results/history_log.h"
#include "results/results_display.h"
#include "results/test_results_file.h"
#include "settings/config_file.h"

namespace vm {
namespace {

// The position in this list is the column number that FillHistoryGrid writes to. The empty
// headings are the narrow gaps between groups.
constexpr std::array<const char*, kHistoryColumns> kHeadings = {
    "Test Title", "Graph?", "Graph Title", "Save?", "", "Peak Tq", "Incr.", "",      "Avg Tq",
    "Incr.",      "",       "Peak HP",     "Incr.", "", "Avg HP",  "Incr.", "CycRPM"};
// Must keep the order of the headings. The widths add up to 11390.
constexpr std::array<int, kHistoryColumns> kDesignWidths = {
    2810, 600, 1400, 500, 20, 1150, 510, 20, 550, 510, 20, 1150, 510, 20, 600, 510, 510};
// Room the columns leave at the window's right edge, twips.
constexpr int kRightRoom = 500;

constexpr std::size_t kGraphTitleLimit = 24;
constexpr std::size_t kTitleToGraphTitleLimit = 16;
// "Save?" marks leave this many entries for new runs.
constexpr int kSaveMarkRoom = 10;
// What separates the fields of the lines the graphs keep their labels in.
constexpr const char* kGraphFieldSeparator = "~~@~~";

std::size_t Slot(int entry) { return static_cast<std::size_t>(entry); }

const char* YesIf(int flag) { return flag == 1 ? "Yes" : ""; }

// A missing or zero peak torque marks an entry as unused.
bool EntryHoldsRun(const HistoryIndex& h, int entry) {
  return LeadingNumber(h.HistoryPeakTorques[Slot(entry)]) != 0;
}

// Marks "Yes" in `column` over grid rows `first`..`last`.
int CountMarks(const HistoryGridTexts& grid, int column, int first, int last) {
  int marks = 0;
  for (int r = first; r <= last; ++r) marks += grid.Cell(r, column) == "Yes" ? 1 : 0;
  return marks;
}

std::string TooManyMarks(const std::string& limit, const char* done, const char* doing) {
  return "Only up to " + limit + " tests can be selected to be " + done +
         ".\r\rClick on a test already marked 'Yes' to de-select it.  Then you can click on this "
         "test to select it for " +
         doing +
         "\r\rIf you do not see all the tests marked Yes, click the slide bar at the right side "
         "of this screen to see all 25 tests.";
}

HistoryClick ClickMark(HistoryIndex& h, int historyCount, int row, int column) {
  const int entry = row - 1;
  const bool graph = column == kHistoryGraphMarkColumn;
  // This only informs; the click still goes on to switch the mark of the first row.
  if (graph && row == 1) {
    ShowMessage(
        "The current test (top row of History) is always graphed, even if it is not marked "
        "'Yes'.");
  }
  const HistoryGridTexts grid = FillHistoryGrid(h, historyCount);
  int& flag = graph ? h.HistoryGraphFlags[Slot(entry)] : h.HistoryKeepFlags[Slot(entry)];
  // A row without a title has an empty torque cell. Its flag is cleared, so an empty entry can not
  // be marked.
  if (grid.Cell(row, column) == "Yes" || grid.Cell(row, kHistoryPeakTorqueColumn).empty()) {
    flag = 0;
    return HistoryClick::Changed;
  }
  if (graph) {
    // The graphs draw the current test and as many marked others as the
    // message names, so the last entry row counts here too.
    if (CountMarks(grid, column, 2, historyCount) >= kHistoryGraphMarks) {
      ShowMessage(TooManyMarks(PlainText(kHistoryGraphMarks), "graphed", "graphing."));
      return HistoryClick::Nothing;
    }
  } else {
    // With 25 entries, 15 can be marked for saving. With 10 or fewer the limit is zero or less and
    // each new mark is refused.
    const int limit = historyCount - kSaveMarkRoom;
    if (CountMarks(grid, column, 1, historyCount - 1) >= limit) {
      ShowMessage(TooManyMarks(SignedText(limit), "saved", "saving."));
      return HistoryClick::Nothing;
    }
  }
  flag = 1;
  return HistoryClick::Changed;
}

HistoryClick ClickTitle(HistoryIndex& h, bool pickMode, int entry) {
  if (!EntryHoldsRun(h, entry)) return HistoryClick::Nothing;
  // The question is skipped in pick mode, where RetrieveHistoryTest would refuse anyway. Yes
  // leaves the log untouched and hands the retrieval to the caller, No goes on to the editing
  // below, and any other answer ends the click.
  if (!pickMode) {
    const Answer answer = Ask("Retrieve these Test Results?\r\r(Click on No to edit Test Title.)",
                              "Retrieve Test Results?", Buttons::YesNoCancel, Icon::Question, 2);
    if (answer == Answer::Yes) return HistoryClick::Retrieve;
    if (answer != Answer::No) return HistoryClick::Nothing;
  }
  std::string prompt = "Enter a Test Title.";
  if (pickMode) {
    prompt += "\r\r  (The 'Retrieve Specs' option is not available from the Graph History Log.)";
  }
  const auto answer =
      CurrentPrompter().InputBox(prompt, "Edit Test Title", h.HistoryTitles[Slot(entry)]);
  // An empty answer is treated like Cancel. An empty title would make FillHistoryGrid show the
  // whole entry as blank.
  if (!answer || answer->empty()) return HistoryClick::Nothing;
  h.HistoryTitles[Slot(entry)] = *answer;
  // A graph title that is only the run's time follows the new title.
  const std::string graphTitle = TrimBlanks(h.HistoryGraphTitles[Slot(entry)]);
  const std::string end = graphTitle.size() >= 2 ? graphTitle.substr(graphTitle.size() - 2) : "";
  const std::string copied = answer->substr(0, kTitleToGraphTitleLimit);
  // The shortened copy is checked because the full title may hold text that graph titles must not.
  // If it fails, the old graph title stays and the new test title is still kept.
  if ((end == "am" || end == "pm") && AcceptableGraphTitle(copied)) {
    h.HistoryGraphTitles[Slot(entry)] = copied;
  }
  return HistoryClick::Changed;
}

HistoryClick ClickGraphTitle(HistoryIndex& h, int entry) {
  std::string& graphTitle = h.HistoryGraphTitles[Slot(entry)];
  // Asks again until a title is accepted or the box is cancelled or emptied. The stored title
  // changes only at the end, so each new round offers the old one.
  for (;;) {
    auto answer = CurrentPrompter().InputBox("Edit this Graph Title (24 characters max).",
                                             "Edit Test Title", graphTitle);
    if (!answer || answer->empty()) return HistoryClick::Nothing;
    // Checked before shortening. Cutting the end off an acceptable title can not make it
    // unacceptable, so no second check is needed.
    if (!AcceptableGraphTitle(*answer)) {
      ShowMessage("A Graph Title can not hold control characters or the text \"" +
                      std::string(kGraphFieldSeparator) + "\".",
                  "Edit Test Title", Icon::Exclamation);
      continue;
    }
    if (answer->size() > kGraphTitleLimit) {
      answer->resize(kGraphTitleLimit);
      if (Ask("The Graph Title had to be shortened to:\r\r   " + *answer + "\r\rIs this name OK?",
              "24 Characters Max", Buttons::YesNo, Icon::Question) != Answer::Yes) {
        continue;
      }
    }
    graphTitle = *answer;
    return HistoryClick::Changed;
  }
}

HistoryClick ClickCycleRpm(HistoryIndex& h, int entry, const std::filesystem::path& folder) {
  if (TrimBlanks(h.HistoryTitles[Slot(entry)]).empty()) return HistoryClick::Nothing;
  const std::string& number = h.HistoryFileNumbers[Slot(entry)];
  std::optional<TestFileDescription> test;
  // The number becomes part of a file name, so it is checked before a path is made from it.
  if (ValidHistoryNumber(number)) {
    if (auto path = TestFilePath({TestPlace::History, "", number}, "DAT", folder)) {
      test = DescribeTestFile(*path);
    }
  }
  // A file that is there but is no test file was reported as it was read.
  if (test && test->date == "-1") return HistoryClick::Nothing;
  if (!test || test->rpmCount < 1) {
    ShowMessage(
        "The test of this entry can not be read, so its Cycle Graph RPM can not be "
        "changed.",
        "Enter New Cycle Graph RPM", Icon::Exclamation);
    return HistoryClick::Nothing;
  }
  // The list supposes even steps: a first RPM of 2000, a second of 2500 and four points give 2000,
  // 2500, 3000 and 3500. With a single point the step is multiplied by zero and has no effect.
  const int step = test->secondRpm - test->firstRpm;
  std::vector<int> rpms;
  std::string list;
  for (int k = 0; k < test->rpmCount; ++k) {
    rpms.push_back(test->firstRpm + k * step);
    list += SignedText(rpms.back()) + ", ";
  }
  for (;;) {
    const auto answer = CurrentPrompter().InputBox(
        "Enter a new RPM for which you want to graph Cycle data (Cylinder Pressure, Tuning "
        "Pressures, etc)\r\rYou must choose from the list:  " +
            list,
        "Enter New Cycle Graph RPM", h.HistoryCycleRpms[Slot(entry)]);
    const std::string rpm = answer ? TrimBlanks(*answer) : std::string();
    if (rpm.empty()) return HistoryClick::Nothing;
    const double value = LeadingNumber(rpm);
    for (int listed : rpms) {
      // Compared as numbers, but the trimmed text is what gets stored.
      if (value == listed) {
        h.HistoryCycleRpms[Slot(entry)] = rpm;
        return HistoryClick::Changed;
      }
    }
    ShowMessage("The RPM you enter must be from this list:  " + list +
                "\r\rTry again or click on Cancel at the next screen.");
  }
}

}  // namespace

const std::string& HistoryGridTexts::Cell(int row, int column) const {
  // Static, so that the reference returned for a cell outside the grid stays valid after the call.
  static const std::string empty;
  if (row < 0 || row >= Rows() || column < 0 || column >= kHistoryColumns) return empty;
  return rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
}

HistoryGridTexts FillHistoryGrid(const HistoryIndex& h, int historyCount) {
  const int count = std::clamp(historyCount, 1, kHistoryStoredEntries);
  HistoryGridTexts grid;
  // One row more for the headings and one blank row at the end: 25 entries make 27 rows.
  grid.rows.resize(static_cast<std::size_t>(count) + 2);
  for (int c = 0; c < kHistoryColumns; ++c)
    grid.rows[0][static_cast<std::size_t>(c)] = kHeadings[c];
  for (int i = 0; i < count; ++i) {
    const std::size_t e = Slot(i);
    HistoryRow& row = grid.rows[e + 1];
    row[0] = h.HistoryTitles[e];
    // An entry without a title keeps its whole row blank, whatever its other fields hold.
    if (h.HistoryTitles[e].empty()) continue;
    row[1] = YesIf(h.HistoryGraphFlags[e]);
    row[2] = h.HistoryGraphTitles[e];
    row[3] = YesIf(h.HistoryKeepFlags[e]);
    row[5] = h.HistoryPeakTorques[e] + " at " + h.HistoryPeakTorqueRpms[e];
    row[8] = h.HistoryAvgTorques[e];
    row[11] = h.HistoryPeakPowers[e] + " at " + h.HistoryPeakPowerRpms[e];
    row[14] = h.HistoryAvgPowers[e];
    row[16] = h.HistoryCycleRpms[e];
    // The gain over the run before, when there is one in the log.
    if (i < count - 1 && !h.HistoryTitles[e + 1].empty()) {
      // The entry below is the one subtracted: 405 over 398 shows a gain of 7.
      row[6] = FormatDifference(h.HistoryPeakTorques[e], h.HistoryPeakTorques[e + 1]);
      row[9] = FormatDifference(h.HistoryAvgTorques[e], h.HistoryAvgTorques[e + 1]);
      row[12] = FormatDifference(h.HistoryPeakPowers[e], h.HistoryPeakPowers[e + 1]);
      row[15] = FormatDifference(h.HistoryAvgPowers[e], h.HistoryAvgPowers[e + 1]);
    }
  }
  return grid;
}

std::string HistoryHint(bool pickMode) {
  if (pickMode) {
    return "Click in the 'Graph?' column to insert a Yes or remove an existing Yes to identify "
           "which tests you want graphed.";
  }
  return "Click on Test Title (1st column) to change it or to retrieve specs which produced "
         "those results.  Click in other columns for definitions.";
}

std::array<int, kHistoryColumns> HistoryColumnWidths(int windowWidth) {
  std::array<int, kHistoryColumns> widths = kDesignWidths;
  const int total = std::accumulate(widths.begin(), widths.end(), 0);
  // The columns are only ever widened; a narrower window keeps the design widths. A width of 23280
  // leaves 22780, twice the total, so the title column grows from 2810 to 5620.
  if (windowWidth - total > kRightRoom) {
    const double scale = static_cast<double>(windowWidth - kRightRoom) / total;
    for (int& w : widths) w = static_cast<int>(std::lround(w * scale));
  }
  return widths;
}

HistoryClick ClickHistoryCell(HistoryIndex& h, int historyCount, bool pickMode, int row, int column,
                              const std::filesystem::path& folder) {
  const int count = std::clamp(historyCount, 1, kHistoryStoredEntries);
  // Drops clicks on the headings and on the blank last row, which have no entry behind them.
  if (row < 1 || row > count) return HistoryClick::Nothing;
  const int entry = row - 1;
  switch (column) {
    case kHistoryTitleColumn:
      return ClickTitle(h, pickMode, entry);
    case kHistoryGraphMarkColumn:
    case kHistorySaveMarkColumn:
      return ClickMark(h, count, row, column);
    case kHistoryGraphTitleColumn:
      return ClickGraphTitle(h, entry);
    case kHistoryCycleRpmColumn:
      return ClickCycleRpm(h, entry, folder);
    default:
      // No definitions exist for the values' columns.
      return HistoryClick::Nothing;
  }
}

bool ClearHistory(HistoryIndex& h, int historyCount) {
  const int count = std::clamp(historyCount, 1, kHistoryStoredEntries);
  const std::string tests = SignedText(count);
  if (Ask("Clear out the History Log of the last" + tests +
              " tests?\r\rIf you think you might want to review the results or recall any of "
              "the specs which produced these last" +
              tests + " runs, answer No.  (Tests marked 'Save' are not erased.)",
          "Clear Out the History Log", Buttons::YesNo, Icon::Question, 2) != Answer::Yes) {
    return false;
  }
  // Entry 0, the current test, is kept without a mark. Marked entries move up behind it in their
  // old order: if 3 and 7 are marked, they become 1 and 2, and everything from 3 on is emptied.
  int next = 1;
  for (int i = 1; i < count; ++i) {
    if (h.HistoryKeepFlags[Slot(i)] != 1) continue;
    // The target never lies beyond the source, so no entry is overwritten before it has been
    // looked at.
    if (i != next) CopyHistoryEntry(h, i, next);
    ++next;
  }
  for (int i = next; i < count; ++i) EmptyHistoryEntry(h, i);
  const int kept = next - 1;
  if (kept > 0) {
    ShowMessage(SignedText(kept) +
                    " Tests were marked 'Save' and were moved to the top of the History Log "
                    "list.",
                "History Update");
  }
  // True means that the log in memory has changed; it still has to be stored.
  return true;
}

bool AcceptableGraphTitle(const std::string& title) {
  for (char c : title) {
    // Without the cast, bytes above 127 would be negative where char is signed and be refused as
    // control characters.
    if (static_cast<unsigned char>(c) < 32 || c == 127) return false;
  }
  // The separator inside a title would split it into two fields when the graphs read their lines
  // back.
  return title.find(kGraphFieldSeparator) == std::string::npos;
}

bool StoreHistoryIndex(const ResultsContext& ctx) {
  std::string error;
  // If this fails, the user sees the reason and the changes remain in memory.
  if (ReadWriteConfig(0, ctx.config, ctx.engine, ctx.folder, &error)) return true;
  ShowMessage(
      "The History Log could not be saved in " + std::string(kConfigFileName) + ":\r\r" + error,
      "Test History", Icon::Exclamation);
  return false;
}

// Checks everything that needs no file before it touches the window. False can also mean that
// loading failed, and by then the row index is set and the window may be open.
bool RetrieveHistoryTest(const ResultsContext& ctx, int entry) {
  if (ctx.shell.HistoryPickFlag == 1) return false;
  if (entry < 0 || entry >= kHistoryStoredEntries) return false;
  const HistoryIndex& h = ctx.config.History;
  if (!EntryHoldsRun(h, entry)) return false;
  // A number not of two digits names no test of the history folder.
  const std::string number = h.HistoryFileNumbers[Slot(entry)];
  if (!ValidHistoryNumber(number)) return false;
  ctx.shell.HistoryRowIndex = entry;
  // The log outlives the results window: the test comes back into a new one.
  if (ctx.hooks.LoadWindow) ctx.hooks.LoadWindow();
  if (!LoadTestFile(ctx, {TestPlace::History, "", number}, "DAT")) return false;
  // The grid is laid out from the newly loaded test before the window is redrawn, and the offer of
  // the specs comes last because it concerns the test now shown.
  LayoutResultsGrid(ctx);
  if (ctx.hooks.Refresh) ctx.hooks.Refresh();
  OfferSpecsOfShownTest(ctx);
  return true;
}

}  // namespace vm
