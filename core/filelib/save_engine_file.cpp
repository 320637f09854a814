#include "filelib/save_engine_file.h"

#include "filelib/engine_as_opened.h"
#include "filelib/engine_file.h"
#include "filelib/file_names.h"
#include "filelib/open_engine_file.h"
#include "filelib/removable_media.h"
#include "filelib/suspect_files.h"
#include "platform/program_folder.h"
#include "platform/prompter.h"
#include "platform/text_file.h"
#include "saving/save_file.h"

namespace vm {
namespace fs = std::filesystem;

namespace {

// The component whose specs a save writes: a shown test's specs are the
// total engine's.
int WrittenComponent(int component) { return HasOwnFile(component) ? component : kTotalEngine; }

void ClearSavedFlags(EngineData& engine, int component) {
  engine.ChangedFlags[static_cast<std::size_t>(component)] = 0;
  if (component == kIntake) engine.ChangedFlags[kFuelDelivery] = 0;
  if (component == kCamValveTrain) {
    engine.ChangedFlags[kAlternateCam] = 0;
    engine.ChangedFlags[kValveTrainDynamics] = 0;
  }
}

void EndWithoutWriting(ShellState& shell) {
  if (shell.FileDialogFlag == 1) shell.FileDialogFlag = 0;
}

// The save dialog, asked again until the name passes the name rules.
// Nothing when the user cancels.
std::optional<std::string> AskSavePath(const std::string& folder, const std::string& name) {
  FileRequest request;
  request.title = "Save a File";
  request.folder = folder;
  request.name = name;
  request.filter = "All Files (*.*)|*.*";
  for (;;) {
    auto chosen = CurrentPrompter().AskSaveFile(request);
    if (!chosen || chosen->empty()) return std::nullopt;
    std::string chosenFolder, chosenName;
    SplitPath(chosenFolder, *chosen, chosenName);
    std::string checked = ValidateLongName("Engine", chosenName);
    if (checked.empty() || checked == kRejectedName) continue;
    return chosenFolder.empty() ? checked : chosenFolder + "/" + checked;
  }
}

}  // namespace

bool SaveEngineFile(const FileLibraryContext& ctx) {
  ShellState& shell = ctx.shell;
  EngineData& engine = ctx.engine;
  const std::string storedName =
      engine.ComponentFileNames[static_cast<std::size_t>(WrittenComponent(shell.CurrentComponent))];

  std::string proposedFolder, proposedName;
  if (shell.FileDialogFlag != 0) {
    std::string ignored;
    SplitPath(ignored, storedName, proposedName);
    proposedFolder = ResolvePath("ENGDAT", ctx.folder).string();
    if (shell.ExternalDriveFlag == 1) proposedFolder = RemovableMediaFolder().string();
    if (shell.FileDialogFlag == 1 && ctx.hooks.CloseSaveFileDialog) ctx.hooks.CloseSaveFileDialog();
  }

  fs::path path;
  bool ask = shell.SaveMode <= 0 || (shell.FileDialogFlag != 0 && shell.ExternalDriveFlag == 1);
  if (!ask) {
    if (shell.SaveMode == kSaveLibraryFile) {
      // The stored name may have come from any file: it is written to only
      // when it names a file inside its own library folder.
      auto inside = LibraryFilePath(shell.LibraryFolder, storedName, ctx.folder);
      if (inside) {
        path = *inside;
      } else {
        ask = true;
      }
    } else if (shell.SaveMode == kSaveChosenPath || shell.SaveMode == kSaveTestSpecs) {
      path = ResolvePath(shell.ChosenPath, ctx.folder);
    } else {
      path = ResolvePath(kCurrentEngineFile, ctx.folder);
      if (shell.CurrentComponent == kSavedTestShown) shell.CurrentComponent = kTotalEngine;
    }
  }
  if (ask) {
    if (shell.FileDialogFlag == 0) {
      if (ctx.hooks.ShowSaveFileDialog) ctx.hooks.ShowSaveFileDialog();
      EndWithoutWriting(shell);
      return false;
    }
    // The external drive is a removable-media folder here: the dialog always
    // lets the user pick where on it the file goes.
    auto chosen = AskSavePath(proposedFolder, proposedName);
    if (!chosen) {
      EndWithoutWriting(shell);
      return false;
    }
    path = fs::path(*chosen);
    shell.SaveMode = kSaveChosenPath;
  }

  const int component = WrittenComponent(shell.CurrentComponent);
  std::string bytes = WriteEngineFile(engine, component, ctx.prefs.MetricUnits());
  const SuspectBytesKept kept = KeepSuspectBytes(shell, ctx.folder, path, component, bytes);
  if (!kept.kept) {
    ShowMessage(
        "The file could not be saved: it showed signs of damage when it was opened, and "
        "what it held could not be kept in a copy beside it:\r\r" +
            kept.error + "\r\rThe file is as it was.",
        "");
    return false;
  }
  // Said with the save's own outcome, so the user hears of the copy once.
  const std::string copyText = kept.tell ? "\r\r" + KeptCopyText(path, kept.copy) : std::string();
  // The name the save goes to (a test's specs are staged beside theirs):
  // whether a file stood under it before is known, and said so.
  const fs::path final = StagedFinal(path);
  std::error_code ignored;
  const bool earlier = fs::exists(final, ignored);
  std::string why;
  if (!SaveFileAtomic(path, bytes, &why)) {
    std::error_code ec;
    if (shell.ExternalDriveFlag == 1) {
      ShowMessage(
          "Problem writing to Floppy Disk.  Be sure a formatted disk with plenty of unused "
          "space is installed and the disk drive door is closed." +
              copyText,
          "");
    } else if (!fs::is_directory(path.parent_path(), ec)) {
      // A test's specs staged beside their name: the folder is named, never
      // the staged file.
      const fs::path shown =
          IsStagingName(path.filename().string()) ? path.parent_path() : path;
      ShowMessage("Can't find this folder (directory):\r\r" + shown.string() + copyText, "");
    } else {
      // The folder is there: say what the system said (no space, no permission).
      ShowMessage("The file could not be saved:\r\r" + why + ".\r\r" +
                      (earlier ? "The file saved before under this name is as it was."
                               : "Nothing was saved under this name.") +
                      copyText,
                  "");
    }
    if (!kept.copy.empty()) CopyTold(shell, ctx.folder, path);
    return false;
  }
  if (!kept.unchanged) ForgetSuspectFile(shell, path);
  if (kept.tell)
    ShowMessage(KeptCopyText(path, kept.copy), " Damaged File Kept", Icon::Information);
  if (!kept.copy.empty()) CopyTold(shell, ctx.folder, path);
  if (shell.SaveMode == kSaveLibraryFile || shell.SaveMode == kSaveChosenPath) {
    ClearSavedFlags(engine, component);
    KeepAsOpened(ctx.asOpened, engine, component);
  }
  return true;
}

bool StoreCurrentEngine(const FileLibraryContext& ctx) {
  ctx.shell.SaveMode = kSaveCurrentEngine;
  return SaveEngineFile(ctx);
}

}  // namespace vm
