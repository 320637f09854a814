// Writing a saved test: specs, results file and cycle data.
#include <filesystem>
#include <system_error>

#include "filelib/save_engine_file.h"
#include "platform/number_forms.h"
#include "platform/program_folder.h"
#include "platform/prompter.h"
#include "platform/text_file.h"
#include "results/test_results_file.h"
#include "settings/file_items.h"
#include "sim/run/cycle_data_file.h"

namespace vm {
namespace fs = std::filesystem;

namespace {

std::string NumberLine(double value) { return SignedText(value) + " "; }

std::string ResultsFileBytes(const ResultsContext& ctx, const std::string& extension,
                             const std::string& description) {
  const int rows = ctx.results.ResultRowCount;
  const int points = ctx.results.RpmPointCount;
  TextWriter out;
  out.Line("VMPRO-QRV-" + extension + "*" + kTestFileVersion);
  out.Line(IntegerItem(rows));
  out.Line(IntegerItem(points));
  out.Line(NumberLine(LeadingNumber(ctx.grid.Text(0, 1))));
  out.Line(NumberLine(points < 2 ? 0.0 : LeadingNumber(ctx.grid.Text(0, 2))));
  out.Line(description);
  for (int r = 0; r <= rows; ++r) {
    for (int c = 0; c <= points; ++c) out.Line(ctx.grid.Text(r, c));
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

// A file written beside its final name, put in place only when every file
// of the test has been written.
struct StagedFile {
  fs::path final;
  fs::path staged;
};

void Discard(const std::vector<StagedFile>& files) {
  std::error_code ignored;
  for (const auto& f : files) fs::remove(f.staged, ignored);
}

void ReportFailure(const fs::path& path) {
  ShowMessage("The test results could not be saved as:\r\r" + path.string() +
                  "\r\rThe test saved before under this name (if any) is as it was.",
              "Velmora Pro", Icon::Exclamation);
}

}  // namespace

bool SaveTestResults(const ResultsContext& ctx, const TestLocation& location,
                     const std::string& description) {
  const bool chain = ctx.shell.ChainFlag != 0;
  const std::string extension = chain ? "CHN" : "DAT";
  auto folder = TestFolderText(location);
  if (!folder) {
    ShowMessage("\"" + location.name + "\" can not be the name of a saved test.", "Velmora Pro",
                Icon::Exclamation);
    return false;
  }
  // The library and the history folder belong to the program: a missing
  // one is made again. A user folder that is gone is the user's doing.
  if (location.place == TestPlace::History || location.folder.empty()) {
    EnsureFolder(ProgramPath(*folder));
  }
  const fs::path spc = *TestFilePath(location, "SPC");
  const fs::path results = *TestFilePath(location, extension);
  const fs::path plt = *TestFilePath(location, "PLT");

  std::vector<StagedFile> staged;
  auto stage = [&](const fs::path& path, const std::string& bytes) {
    StagedFile file{path, fs::path(path.string() + ".part")};
    staged.push_back(file);
    return SaveFileAtomic(file.staged, bytes);
  };
  if (!stage(results, ResultsFileBytes(ctx, extension, description))) {
    Discard(staged);
    ReportFailure(results);
    return false;
  }
  bool cycleData = false;
  if (!chain) {
    if (auto bytes = ReadFileBytes(CycleDataPath())) {
      cycleData = true;
      if (!stage(plt, *bytes)) {
        Discard(staged);
        ReportFailure(plt);
        return false;
      }
    }
  }

  ctx.shell.SaveMode = kSaveTestSpecs;
  ctx.shell.CurrentComponent = kTotalEngine;
  ctx.shell.ChosenPath = spc.string();
  if (!SaveEngineFile(ctx.File())) {  // it has said why
    Discard(staged);
    return false;
  }
  for (const auto& file : staged) {
    std::error_code ec;
    fs::rename(file.staged, file.final, ec);
    if (ec) {
      Discard(staged);
      ReportFailure(file.final);
      return false;
    }
  }
  // No cycle data to copy: an older copy of that name belongs to another run.
  if (!chain && !cycleData) {
    std::error_code ignored;
    fs::remove(plt, ignored);
  }
  ctx.shell.ChosenPath = results.string();
  return true;
}

}  // namespace vm
