// Writing a saved test: specs, results file and cycle data.
#include <cerrno>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "filelib/save_engine_file.h"
#include "platform/number_forms.h"
#include "platform/program_folder.h"
#include "platform/prompter.h"
#include "platform/text_file.h"
#include "results/run_findings_record.h"
#include "results/test_results_file.h"
#include "saving/file_set.h"
#include "saving/opened_folder.h"
#include "saving/record_lock.h"
#include "saving/save_file.h"
#include "settings/file_items.h"
#include "sim/run/record/cycle_data_file.h"

namespace vm {
namespace fs = std::filesystem;

namespace {

std::string NumberLine(double value) { return SignedText(value) + " "; }

std::string ResultsFileBytes(const ResultsContext& ctx, const std::string& extension,
                             const std::string& description) {
  // A failed run keeps its status in the row-count field, as the release
  // before kept it, unless it is a single run that shows points: its table
  // is written as any single run's, so that every reader opens it, and its
  // failure goes into the findings record.
  const int points = ctx.results.RpmPointCount;
  const bool shownSingleRun = extension == "DAT" && points > 0;
  const int rows = shownSingleRun && ctx.results.Status.Failed()
                       ? kSingleRunResultRows
                       : StoredRowCount(ctx.results.ResultRowCount, ctx.results.Status);
  TextWriter out;
  out.Line("VMPRO-QRV-" + extension + "*" + kTestFileVersion);
  out.Line(IntegerItem(rows));
  out.Line(IntegerItem(points));
  out.Line(NumberLine(LeadingNumber(ctx.grid.Text(0, 1))));
  out.Line(NumberLine(points < 2 ? 0.0 : LeadingNumber(ctx.grid.Text(0, 2))));
  out.Line(description);
  // What a single run knew beyond its table goes into the first cell of
  // the spare row, which every reader drops.
  const std::string findings = extension == "DAT" ? RunFindingsLine(ctx.results) : std::string();
  for (int r = 0; r <= rows; ++r) {
    for (int c = 0; c <= points; ++c) {
      const bool spare = r == rows && c == 0 && !findings.empty();
      out.Line(spare ? findings : ctx.grid.Text(r, c));
    }
  }
  out.Line(ctx.view.SpecialCalcText);
  out.Line(kTextBlockEnd);
  out.Line(ctx.view.Notes.NotesText);
  out.Line(kTextBlockEnd);
  out.Line(ctx.view.Notes.NotesSummary);
  out.Line(kTextBlockEnd);
  out.Line(ctx.view.Notes.DisplayFlag != 0 ? "1" : "0");
  out.Line(IntegerItem(ctx.view.Notes.Color));
  return out.Bytes();
}

// The staged files this save wrote, and their records.
void Discard(const std::vector<FileReplacement>& files) {
  for (const auto& f : files)
    if (!f.staged.empty()) RemoveStaged(f.staged);
}

// `earlier`: a test was saved under the name before this save began.
void ReportFailure(const std::string& path, const std::string& why, bool restored, bool earlier) {
  const std::string after =
      !restored ? "The test saved before under this name could not all be put back: look for "
                  "its files whose names end in \"" +
                      std::string(kSetAsideSuffix) + "\"."
      : earlier ? "The test saved before under this name is as it was."
                : "Nothing was saved under this name.";
  ShowMessage("The test results could not be saved as:\r\r" + path + "\r\r" + why +
                  ".\r\r" + after,
              "Velmora Pro", Icon::Exclamation);
}

}  // namespace

bool SaveTestResults(const ResultsContext& ctx, const TestLocation& location,
                     const std::string& description, FileMover* mover, std::string* cause,
                     const FileSetCommit* commit, bool* committed, std::string* commitError,
                     const OpenedFolder* callersOpening) {
  const bool chain = ctx.shell.ChainFlag != 0;
  const std::string extension = chain ? "CHN" : "DAT";
  auto folder = TestFolderText(location);
  if (!folder) {
    ShowMessage("\"" + location.name + "\" can not be the name of a saved test.", "Velmora Pro",
                Icon::Exclamation);
    return false;
  }
  // The library and the history folder belong to the program: a missing
  // one is made again. A user folder that is gone is the user's doing. A
  // caller that opened the folder itself made it where it had to: its name
  // gone since is no folder to make again beside the one opened.
  if (!callersOpening && (location.place == TestPlace::History || location.folder.empty())) {
    EnsureFolder(ResolvePath(*folder, ctx.folder));
  }
  // The names are checked above: each path is there.
  const fs::path shownResults = *TestFilePath(location, extension, ctx.folder);
  // The test folder is opened once, and every step of the save goes through
  // that opening: a folder swapped for a link to somewhere else meanwhile
  // gets nothing of the save's, and what the save says names the folder
  // as the user knows it.
  std::optional<OpenedFolder> ownOpening;
  if (!callersOpening) ownOpening = OpenedFolder::Open(shownResults.parent_path());
  const OpenedFolder* opened = callersOpening ? callersOpening : ownOpening ? &*ownOpening : nullptr;
  if (!opened) {
    const std::string reason = WriteFailureReason(errno);
    if (cause) {
      *cause = reason;
    } else {
      ReportFailure(shownResults.string(), "Can not open the folder " +
                                      shownResults.parent_path().string() + ": " + reason,
                    true, false);
    }
    return false;
  }
  const fs::path held = opened->Held();
  const fs::path spc = held / TestFilePath(location, "SPC", ctx.folder)->filename();
  const fs::path results = held / shownResults.filename();
  const fs::path plt = held / TestFilePath(location, "PLT", ctx.folder)->filename();

  // One save of a test at a time, from before its staged names are chosen
  // until its set is in place: a second program saving the same test
  // (through a link) waits, then chooses names of its own.
  const FolderChangeLock oneAtATime(*opened, kChangeLockPatience);
  if (!oneAtATime.Held()) {
    const std::string busy(kAnotherChangeAtWork);
    if (cause) {
      *cause = busy;
    } else {
      ReportFailure(opened->InUsersWords(shownResults.string()),
                    opened->InUsersWords("Can not write the file " + shownResults.string() + ": " +
                                         busy),
                    true, false);
    }
    return false;
  }
  std::error_code ignored;
  const bool earlier = fs::exists(spc, ignored) || fs::exists(results, ignored) ||
                       fs::exists(plt, ignored);
  // All three files are written beside their final names first, then put in
  // place as one set, so a failure at any point leaves the earlier test whole.
  std::vector<FileReplacement> set;
  std::string why, reason;
  auto stage = [&](const fs::path& staged, const fs::path& final, const std::string& bytes) {
    // A file in the way is another's: refused, and it stays.
    if (!WriteStagedFile(staged, bytes, &why, nullptr, &reason)) return false;
    set.push_back({staged, final});
    return true;
  };
  // Told the user, or given to the caller who tells it in its own words.
  auto fail = [&](const fs::path& path, bool restored) {
    if (cause) {
      *cause = opened->InUsersWords(reason.empty() ? why : reason);
    } else {
      ReportFailure(opened->InUsersWords(path.string()), opened->InUsersWords(why), restored,
                    earlier);
    }
    return false;
  };
  const std::optional<std::string> cycles =
      chain ? std::nullopt : ReadFileBytes(CycleDataPath(ctx.folder));
  // Every name the save writes is chosen and looked at before its first
  // file is staged: a staged name a user's file holds gives way to the
  // next free one, and a save refused for a file in its way leaves the
  // folder as it was, also while the refusal is on the screen.
  // A file the user made a link to a file elsewhere is staged beside
  // where it leads, and the link stays.
  const fs::path stagedResults = FreeStagingPath(SetWritesAt(results));
  const fs::path stagedPlt = FreeStagingPath(SetWritesAt(plt));
  const fs::path stagedSpc = FreeStagingPath(SetWritesAt(spc));
  std::vector<FileReplacement> planned{{stagedResults, results}};
  if (!chain) planned.push_back({cycles ? stagedPlt : fs::path(), plt});
  planned.push_back({stagedSpc, spc});
  if (!FileSetNamesFree(planned, &why, &reason)) return fail(results, true);
  if (!stage(stagedResults, results, ResultsFileBytes(ctx, extension, description))) {
    Discard(set);
    return fail(results, true);
  }
  if (!chain) {
    if (cycles) {
      if (!stage(stagedPlt, plt, *cycles)) {
        Discard(set);
        return fail(plt, true);
      }
    } else {
      // No cycle data to copy: an older copy of that name belongs to another run.
      set.push_back({fs::path(), plt});
    }
  }

  ctx.shell.SaveMode = kSaveTestSpecs;
  // The whole engine goes into the test's specs. What is in front stays so
  // afterwards: the results shown keep the caption that names them.
  const int shownComponent = ctx.shell.CurrentComponent;
  ctx.shell.CurrentComponent = kTotalEngine;
  const std::string chosenBefore = ctx.shell.ChosenPath;
  ctx.shell.ChosenPath = stagedSpc.string();
  const bool specsSaved = SaveEngineFile(ctx.File());
  ctx.shell.CurrentComponent = shownComponent;
  if (!specsSaved) {  // it has said why, and written nothing
    Discard(set);
    ctx.shell.ChosenPath = chosenBefore;
    if (cause) cause->clear();
    return false;
  }
  set.push_back({stagedSpc, spc});
  // The change elsewhere waits on its marker beside the test's files: named
  // through the same opening, as the set's record names every file.
  FileSetCommit heldCommit;
  if (commit) {
    heldCommit = *commit;
    heldCommit.marker = held / commit->marker.filename();
  }
  bool restored = true;
  if (!ReplaceFileSet(set, &why, &restored, mover, FileSetKind::Save,
                      commit ? &heldCommit : nullptr, committed, commitError)) {
    ctx.shell.ChosenPath = chosenBefore;
    reason.clear();
    return fail(results, restored);
  }
  ctx.shell.ChosenPath = shownResults.string();
  return true;
}

}  // namespace vm
