// Opening a saved test into the results window.
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include "filelib/engine_file_apart.h"
#include "platform/number_forms.h"
#include "platform/program_folder.h"
#include "platform/prompter.h"
#include "platform/text_file.h"
#include "results/not_physical_marks.h"
#include "results/peak_summary.h"
#include "results/result_notes.h"
#include "results/results_grid_fill.h"
#include "results/saved_test_marks.h"
#include "results/test_file_read.h"
#include "results/test_results_file.h"
#include "results/test_table.h"
#include "saving/save_file.h"
#include "sim/run/record/cycle_data_file.h"
#include "sim/table/impossible_points.h"
#include "sim/table/result_rows.h"

namespace vm {
namespace fs = std::filesystem;

namespace {

constexpr int kFirstLoadedBoxEntry = 2;
constexpr int kLastLoadedBoxEntry = 32;

bool StartsWith(const std::string& text, const char* start) { return text.rfind(start, 0) == 0; }

// Puts the test's cycles (its .PLT) in place as the cycle data. When they
// can not be, the cycle data left from another run is removed, or emptied
// where it can not be removed, so that no graph shows that run's cycles
// under this test's name. False when the test's cycles are not in place.
bool PutTestCyclesInPlace(const TestLocation& location, const fs::path& folder) {
  const fs::path cycleData = CycleDataPath(folder);
  std::error_code ec;
  const auto plt = TestFilePath(location, "PLT", folder);
  if (plt && fs::is_regular_file(*plt, ec)) {
    if (auto bytes = ReadFileBytes(*plt); bytes && SaveFileAtomic(cycleData, *bytes)) return true;
  }
  // Kept through a link, the file it leads to is emptied instead, so that
  // the link still leads to a file; one that leads to no file holds no other
  // run's cycles.
  if (LinkToNoFile(cycleData)) return false;
  const fs::path where = SavedWhere(cycleData);
  if ((where != cycleData || !fs::remove(where, ec)) && fs::exists(where, ec)) {
    std::ofstream emptied(where, std::ios::binary | std::ios::trunc);
  }
  return false;
}

std::string NoCyclesText(const TestLocation& location) {
  return "The cycle data of the test " + TestDisplayName(location) +
         " could not be retrieved (its .PLT file is missing, unreadable, or could not be copied "
         "into the PLOTDATA folder).\r\rIts test results are shown, but the cycle graphs and "
         "See-Engine have no cycle data for it.";
}

// `problem`: what keeps the .SPC from being read, a clause about "the
// file". A chain test has no notes to speak of.
std::string NoSpecsText(const TestLocation& location, const std::string& problem, bool chain) {
  return "The engine specs saved with the test " + TestDisplayName(location) +
         " could not be read from its .SPC file: " + problem + ".\r\rIts test results are " +
         (chain ? "shown, but its engine specs can not be retrieved."
                : "shown, and its notes tell only what those results show; its engine specs "
                  "can not be retrieved.");
}

}  // namespace

bool LoadTestFile(const ResultsContext& ctx, const TestLocation& asked,
                  const std::string& extension) {
  const TestLocation location = SpelledAsOnDisk(asked, extension, ctx.folder);
  ResultsView& view = ctx.view;
  ShellState& shell = ctx.shell;
  view.ResultsShownFlag = 0;
  if (extension != "DAT" && extension != "CHN") {
    ShowMessage("This is not an Velmora Pro test file");
    return false;
  }
  auto path = TestFilePath(location, extension, ctx.folder);
  auto in = path ? TextReader::Open(*path) : std::nullopt;
  if (!in) {
    ShowMessage("This saved test could not be opened:\r\r" + TestDisplayName(location) + "." +
                extension);
    return false;
  }
  TestFileContents test;
  switch (ReadTestFile(*in, extension, test)) {
    case ReadOutcome::Missing:
    case ReadOutcome::NotATestFile:
      ShowMessage("This is not an Velmora Pro test file");
      return false;
    case ReadOutcome::BadFormat:
      ShowMessage("Test has incorrect data format");
      return false;
    case ReadOutcome::Read:
      break;
  }

  // The test is whole: it now replaces what was shown.
  RunResults& results = ctx.results;
  const bool chain = extension == "CHN";
  shell.ChainFlag = chain ? test.rows / 3 + 1 : 0;
  PutBackTestTable(test, chain, results, ctx.grid);
  for (int r = 0; r < test.rows; ++r) {
    const std::string& title = test.cells[static_cast<std::size_t>(r)][0];
    if (r == row::IntakeVacuumRow) shell.SuperchargedFlag = StartsWith(title, "Boo") ? 1 : 0;
    if (r == row::InjectorDutyRow) shell.FuelInjectedFlag = StartsWith(title, "Inj") ? 1 : 0;
  }
  // The lines go back together with the line breaks between them: the
  // break after the last one is the line end the writer gives the whole
  // text, so a test saved again keeps the block as it was instead of
  // gaining an empty line with every save.
  view.SpecialCalcText.clear();
  for (std::size_t k = 0; k < test.boxLines.size(); ++k) {
    if (k > 0) view.SpecialCalcText += "\r\n";
    view.SpecialCalcText += test.boxLines[k];
    // Line k + 1 of the box is entry k + 2 of the Special Calculations.
    const int entry = static_cast<int>(k) + 2;
    if (entry >= kFirstLoadedBoxEntry && entry <= kLastLoadedBoxEntry) {
      SetSpecialCalcLine(results, entry, test.boxLines[k]);
    }
  }
  view.RowHeights = ResultRowHeights(results, ctx.prefs, ctx.grid.Rows(), chain);
  // The notes and the marks are those of the test's own run: its engine's
  // specs from its .SPC, the preferences its run kept (a test saved before
  // they were kept reads the current ones), never the engine in front.
  // Specs that can not be read are told of once, here, and not offered to
  // be retrieved.
  EngineApart specs = TestEngineSpecs(location, ctx.folder);
  if (specs.engine) results.Specs = std::make_shared<const EngineData>(std::move(*specs.engine));
  MarkNotPhysical(results, BoundsOfSpecsRead(results.Specs.get()), chain, view);
  ShowPeakSummary(ctx.grid, shell.ChainFlag, view.NotPhysicalPoints, view.Peaks, view.PeakLabel);
  view.Notes = BuildResultNotes(results, NotesSourcesOf(results, ctx.prefs), shell.ChainFlag,
                                shell.FuelInjectedFlag);
  if (!results.Specs) ShowMessage(NoSpecsText(location, specs.problem, chain));

  // The test's cycles, for the cycle graphs and See-Engine.
  if (!chain && !PutTestCyclesInPlace(location, ctx.folder)) ShowMessage(NoCyclesText(location));

  const bool history = location.place == TestPlace::History;
  view.HistoryRetrievedFlag = history ? 1 : 0;
  std::string name = TestDisplayName(location);
  if (history) {
    const int index = shell.HistoryRowIndex;
    if (index >= 0 && index < kHistorySize) {
      name = ctx.config.History.HistoryGraphTitles[static_cast<std::size_t>(index)];
    }
  }
  shell.ResultsState = history ? kResultsHistoryTest : kResultsSavedTest;
  shell.TestTitle = "Saved Data [" + name + "]";
  view.ShownTest = location;
  view.ResultsShownFlag = 1;
  shell.CurrentComponent = kSavedTestShown;
  if (ctx.hooks.UpdateMainCaption) ctx.hooks.UpdateMainCaption();
  view.AskRetrieveSpecsFlag = 1;
  if (ctx.hooks.Refresh) ctx.hooks.Refresh();
  return true;
}

}  // namespace vm
