#include "app/main_startup.h"

#include <algorithm>
#include <system_error>

#include "app/library_folders.h"
#include "filelib/open_engine_file.h"
#include "filelib/suspect_files.h"
#include "help/help_tips.h"
#include "platform/program_folder.h"
#include "platform/prompter.h"
#include "platform/text_file.h"
#include "saving/damaged_copy.h"
#include "saving/save_file.h"
#include "settings/config_file.h"
#include "settings/pref_file.h"

namespace vm {

namespace {

constexpr const char* kCycleNamesFile = "TEXT\\CYCNAMES.TXT";
constexpr const char* kOutputLabelsFile = "TEXT\\OUTLABEL.TXT";
constexpr const char* kChainAverageMarker = "ChainAvg.txt";
// The manual tip comes at an activation counted past this, after the offer
// (which sets the count to 1000).
constexpr int kManualTipAfter = 1003;

void ReportMissingTextFile(const std::string& file, const std::filesystem::path& folder) {
  ShowMessage("Velmora Pro can not start: the file\r\r     " + file +
                  "\r\rcould not be read from the program folder\r\r     " + folder.string() +
                  "\r\rThis file comes with the program.  Reinstall Velmora Pro to restore it.",
              "Velmora Pro", Icon::Critical);
}

bool Readable(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec) && ReadFileBytes(path).has_value();
}

// Keeps the damaged file beside itself and says so in one message. True
// when it is kept; otherwise the file is left as it is for the rest of the
// run, and `left` says what that holds back.
bool ReportDamagedFile(const std::filesystem::path& path, const std::string& what,
                       const std::string& left) {
  std::string copyError;
  const auto copy = KeepDamagedCopy(path, &copyError);
  const std::string kept =
      copy ? "The damaged file was kept as " + copy->path.filename().string() + "."
           : "The damaged file could not be kept beside it: " + copyError +
                 ".\r\rSo that what it holds is not lost, it is left as it is: " + left;
  ShowMessage(what + "\r\r" + kept, "Velmora Pro", Icon::Exclamation);
  return copy.has_value();
}

void ReportUnwritableFolder(const std::filesystem::path& folder) {
  std::string reason;
  if (FolderWritable(folder, &reason)) return;
  ShowMessage("Velmora Pro can not write in its folder\r\r     " + folder.string() + "\r\r(" +
                  reason + ").  Settings, engines and tests can not be saved until it can.",
              "Velmora Pro", Icon::Exclamation);
}

// The start-up pass: settings, preferences and the current engine.
void ReadStartupFiles(const MainContext& ctx) {
  ReportUnwritableFolder(ctx.folder);
  TellUntoldCopies(ctx.shell, ctx.folder);
  // A missing configuration or preferences file leaves what it lacks as it
  // was and says nothing; a damaged one keeps what came before the damage.
  const std::filesystem::path configPath = ResolvePath(kConfigFileName, ctx.folder);
  std::string problem;
  if (!ReadWriteConfig(1, ctx.config, ctx.engine, ctx.folder, &problem) && Readable(configPath)) {
    ctx.config.LeftAsItWas = !ReportDamagedFile(
        configPath, problem, "the settings and the History Log entries of this run are not saved.");
  }
  problem.clear();
  if (!ReadWritePref(0, ctx.prefs, ctx.folder, &problem)) {
    ctx.prefs.LeftAsItWas = !ReportDamagedFile(ResolvePath(kPrefFileName, ctx.folder), problem,
                                               "preferences can not be changed in this run.");
  }

  ctx.run.LoadsAtStart = ctx.shell.EngineLoads;
  if (LoadCurrentEngine(ctx.File())) {
    // Sixteen flags survive between runs: elements 0..15.
    std::copy_n(ctx.engine.SavedChangedFlags.begin(), 16, ctx.engine.ChangedFlags.begin());
    return;
  }
  // The engine the program starts with is the engine as opened, until the
  // user opens or saves one.
  if (ctx.asOpened) *ctx.asOpened = ctx.engine;
  // The load's own message has said what is wrong with the file.
  const std::filesystem::path enginePath = ResolvePath(kCurrentEngineFile, ctx.folder);
  if (Readable(enginePath)) {
    ctx.run.CurrentEngineUnread = true;
    // Its bytes are kept beside it, and the copy named, when an engine the
    // user loads or builds is stored in its place.
    RememberSuspectFile(ctx.shell, enginePath);
  }
}

}  // namespace

ShellHooks& MainHooks() {
  static ShellHooks hooks;
  return hooks;
}

int ExtraFormHeightFor(const std::string& windowsVersionName) {
  const bool thickBorders = windowsVersionName.find("XP") != std::string::npos ||
                            windowsVersionName.find("2000") != std::string::npos;
  return thickBorders ? 150 : 0;
}

bool InitMainWindow(NameTables& names, ShellState& shell, const std::string& windowsVersionName,
                    const std::filesystem::path& folder) {
  // Paths are always resolved against the program folder, so the current
  // folder of the process is never relied on and is left alone.
  if (!ReadCycleNames(ResolvePath(kCycleNamesFile, folder), names)) {
    ReportMissingTextFile(kCycleNamesFile, folder);
    return false;
  }
  if (!ReadOutputLabels(ResolvePath(kOutputLabelsFile, folder), names)) {
    ReportMissingTextFile(kOutputLabelsFile, folder);
    return false;
  }
  shell.ExtraFormHeight = ExtraFormHeightFor(windowsVersionName);
  MigrateLibraryFolders(folder);
  // Only the marker's presence counts.
  shell.ChainAverageFlag = Readable(ResolvePath(kChainAverageMarker, folder)) ? 1 : 0;
  return true;
}

void ManualTipMissed(StartupRun& run) { run.ActivationCount = kManualTipAfter; }

ActivationSteps ActivateMain(const MainContext& ctx, bool mainPanelVisible) {
  ActivationSteps steps;
  ShellState& shell = ctx.shell;
  StartupRun& run = ctx.run;

  ctx.names.CycleNames[21] =
      ctx.prefs.Prefs[kPrefCycleChannelChoice] == 1 ? "BTU Heat" : "Carb Signal";
  shell.PastTestsFlag = 0;
  shell.ComponentTitle = "Engine";
  shell.LibraryFolder = "Users Total Engine Files";

  if (run.StartupState < 1) ReadStartupFiles(ctx);

  if (run.NoticeShown == 0) {
    run.NoticeShown = 1;
    shell.NoticeCode = 1;
    steps.showNotice = true;
  }
  run.StartupState = 1;

  if (shell.CurrentComponent != kSavedTestShown) {
    shell.CurrentComponent = kTotalEngine;
    steps.showEngineComment = true;
  }

  // The tool bar and the main panel are hidden and shown together.
  auto& tips = ctx.config.HelpTipStates;
  if (TipMayShow(ctx.config, kReadmeTip) && shell.CalcCount > 1 &&
      shell.CurrentComponent == kTotalEngine && mainPanelVisible) {
    shell.IntroAltTextFlag = 0;
    tips[kReadmeTip] = kTipShownThisRun;
    steps.showReadmeTip = true;
  }

  if (mainPanelVisible && run.ActivationCount > 6 && run.ActivationCount < 200) {
    steps.offerImport = true;
    run.ActivationCount = 1000;
  } else if (run.ActivationCount < 5100) {
    ++run.ActivationCount;
  }

  // The manual tip comes at the fourth or a later activation after the
  // offer, once a run; its own buttons mark it.
  if (run.ActivationCount > kManualTipAfter && run.ActivationCount < 1040 &&
      TipMayShow(ctx.config, kManualTip) && mainPanelVisible) {
    run.ActivationCount = 10000;
    steps.showManualTip = true;
  }
  // Back at the main window, an editor kept open for a window of its own
  // closes the next time it loses the activation.
  shell.ChildWindowFlag = 0;
  return steps;
}

}  // namespace vm
