#include "filelib/open_engine_file.h"

#include <algorithm>
#include <cctype>

#include "filelib/engine_as_opened.h"
#include "filelib/engine_file.h"
#include "filelib/engine_file_damage.h"
#include "filelib/engine_file_load.h"
#include "filelib/file_names.h"
#include "filelib/moved_line_signs.h"
#include "filelib/removable_media.h"
#include "filelib/suspect_files.h"
#include "filelib/unit_conversion.h"
#include "filelib/valve_angles.h"
#include "platform/program_folder.h"
#include "platform/prompter.h"
#include "platform/text_case.h"
#include "platform/trim_blanks.h"

namespace vm {
namespace fs = std::filesystem;

namespace {

// CurrentComponent can also hold markers such as kSavedTestShown, so a component number is tested
// before it is used as an index.
bool ValidIndex(int component, std::size_t size) {
  return component >= 0 && static_cast<std::size_t>(component) < size;
}

// The title the messages name: the component's own, so a message never
// names another component than the one whose file was opened.
std::string MessageTitle(const ShellState& shell) {
  // Falls back on the shell's title when the component has no file kind of its own.
  std::string kind = ComponentKindTitle(shell.CurrentComponent);
  return kind.empty() ? shell.ComponentTitle : kind;
}

void ClearLoadedFlags(EngineData& engine, int component) {
  // Intake and cam files bring dependent sections with them, whose flags are cleared as well. For
  // other components, the total engine included, only the flag at their own index is cleared.
  if (!ValidIndex(component, engine.ChangedFlags.size())) return;
  engine.ChangedFlags[static_cast<std::size_t>(component)] = 0;
  if (component == kIntake) engine.ChangedFlags[kFuelDelivery] = 0;
  if (component == kCamValveTrain) {
    engine.ChangedFlags[kAlternateCam] = 0;
    engine.ChangedFlags[kValveTrainDynamics] = 0;
  }
}

void RefuseOtherComponent(const std::string& shownPath, ShellState& shell) {
  const std::string title = MessageTitle(shell);
  ShowMessage("The file:\r\r     " + shownPath + "\r\rIs an Velmora Pro file, but not for a " + title +
                  " and can not be opened via this method.",
              " Not a " + title + " File");
  // OpenEngineFile returns nothing, so this flag is how a caller such as LoadCurrentEngine learns
  // of the refusal.
  shell.OpenFailedFlag = 1;
}

void RefuseDamaged(const std::string& shownPath, ShellState& shell) {
  ShowMessage("The file:\r\r     " + shownPath +
                  "\r\rIs an Velmora Pro file, but it is damaged or incomplete and can not be "
                  "opened.",
              " Damaged " + MessageTitle(shell) + " File");
  // Only an earlier file reported as kFileDamaged ends here. Damage in a file of the current or
  // "2.10" layout is told by TellDamage after it has been opened.
  shell.OpenFailedFlag = 1;
}

// A library's entry that leads out of the program folder (a link there
// pointing elsewhere) is not read.
void RefuseOutside(const std::string& pathText, ShellState& shell) {
  // Shows the path as the library names it, because it did not resolve to one inside the folder.
  ShowMessage("The file:\r\r     " + pathText +
                  "\r\rLeads outside the program folder and can not be opened.",
              " " + MessageTitle(shell) + " File Not Opened");
  shell.OpenFailedFlag = 1;
}

// What the check before a calculation does with the engine as loaded: it
// stops where it stops before any question, else asks about the signs it
// reads from the values, where it finds any.
CheckAhead CheckOfLoadedEngine(const FileLibraryContext& ctx) {
  // Reads ctx.engine, so it describes the new engine only once the scratch copy has been moved in.
  // A foreseen stop takes precedence over a question about signs.
  const bool metric = ctx.prefs.MetricUnits();
  if (ctx.hooks.ForeseeCheckStop) {
    if (auto stop = ctx.hooks.ForeseeCheckStop(ctx.engine, metric, ctx.folder))
      return {CheckAhead::Outcome::Stops, *stop};
  }
  if (!FindMovedLineSigns(ctx.engine, metric).empty()) return {CheckAhead::Outcome::Asks, {}};
  return {};
}

// Tells of the signs of damage in a file that was opened all the same, and
// remembers it, so that its bytes are kept before it is written over. The
// notice ends with what the check before a calculation then does.
void TellDamage(const fs::path& path, const std::string& shownPath, const FileLibraryContext& ctx,
                const EngineFileDamage& damage) {
  RememberSuspectFile(ctx.shell, path);
  ShowMessage(EngineFileDamageText(shownPath, damage, CheckOfLoadedEngine(ctx)),
              " Check the " + MessageTitle(ctx.shell) + " File", Icon::Exclamation);
}

void RefuseUnrecognised(const fs::path& path, const std::string& shownPath,
                        const FileLibraryContext& ctx) {
  ShellState& shell = ctx.shell;
  const std::string title = MessageTitle(shell);
  // Stays empty for everything but cams, and for a cam file nobody recognises; both lead to the
  // general message, which also covers a missing file.
  std::string kind;
  if (shell.CurrentComponent == kCamValveTrain && ctx.hooks.DetectCamFileKind) {
    kind = ctx.hooks.DetectCamFileKind(path);
  }
  if (kind == "LW" && shell.CurrentComponent == kCamValveTrain) {
    ShowMessage("This file is a Lobewise file and can not be used directly.  You must convert this "
                "file to a different format in the Lobewise program, like Tappetron., Comp Cams, "
                "etc.",
                "");
  } else if (kind.empty()) {
    ShowMessage("This is not an Velmora 'Pro' " + title +
                    " file or it can not be found.  For either case, it can not be used by the "
                    "program",
                "");
  } else {
    ShowMessage("The file:\r\r     " + shownPath + "\r\ris a Cam Profile file, but not a complete " +
                    title + " file.  It can not be used by the program in this manner.\r\r"
                    "However, if you select 'Use Cam File', click on 'Pick' and then find the Pro's "
                    "'CAM' subdirectory, you can use it as a Cam Profile file.",
                " This is a Cam Profile File");
  }
  shell.OpenFailedFlag = 1;
}

// Everything after the file is chosen: returns false when it was refused.
bool ReadChosenFile(int mode, const fs::path& path, const std::string& pathText,
                    const FileLibraryContext& ctx) {
  ShellState& shell = ctx.shell;
  EngineData& engine = ctx.engine;
  const int component = shell.CurrentComponent;
  const std::string shownPath = path.string();
  // A component without a file kind of its own is turned away before the disk is read.
  if (!HasOwnFile(component)) {
    RefuseUnrecognised(path, shownPath, ctx);
    return false;
  }

  // Empty when the file could not be read, which is why the bytes are tested before each use.
  auto bytes = ReadFileBytes(path);
  // Bytes that are not text are no file of this program's.
  if (bytes && bytes->find('\0') != std::string::npos) {
    RefuseUnrecognised(path, shownPath, ctx);
    return false;
  }
  // A missing file reads as an empty line 1, which nothing recognises.
  TextReader reader(bytes ? *bytes : std::string());
  shell.MetricFileFlag = 0;
  std::string lineOne;
  reader.ReadLine(lineOne);

  // Loading works on this copy, so a refusal further down can simply return. Starting from the
  // open engine keeps the sections that a single component file does not hold.
  EngineData scratch = engine;
  // Cleared because a line number left by an earlier import would be reported below as damage in
  // this file.
  shell.ImportSuspectLine = 0;
  shell.ImportSuspectEnded = false;
  switch (ClassifyLineOne(lineOne, ComponentKindTitle(component))) {
    case LineOneClass::OtherComponent:
      RefuseOtherComponent(shownPath, shell);
      return false;
    case LineOneClass::Layout210:
      shell.FileGeneration = kLayout210;
      break;
    case LineOneClass::Current:
      shell.FileGeneration = kCurrentLayout;
      shell.MetricFileFlag = IsMillimetreFile(lineOne) ? 1 : 0;
      break;
    case LineOneClass::Foreign:
      // The importer's answer is either a file generation or a refusal code, so both travel in
      // FileGeneration. Without an importer the file counts as refused.
      shell.FileGeneration = ctx.hooks.ImportOldEngineFile
                                 ? ctx.hooks.ImportOldEngineFile(lineOne, mode, path, scratch, shell)
                                 : kFileRefused;
      break;
  }
  // Tested ahead of the general refusal so that a damaged file gets its own message.
  if (shell.FileGeneration == kFileDamaged) {
    RefuseDamaged(shownPath, shell);
    return false;
  }
  if (shell.FileGeneration < 0) {
    RefuseUnrecognised(path, shownPath, ctx);
    return false;
  }

  const bool ownLayout =
      shell.FileGeneration == kCurrentLayout || shell.FileGeneration == kLayout210;
  const bool preview = mode == kOpenPreview || mode == kOpenComments;
  EngineFileDamage damage;
  if (ownLayout) {
    EngineFileImage image =
        ReadEngineFileBody(reader, component, shell.FileGeneration == kLayout210);
    if (mode == kOpenPreview) {
      PreviewImage(image, shell);
    } else if (mode == kOpenComments) {
      PreviewImageComments(image, shell);
    } else {
      // A file of this program's own always opens; what looks damaged is
      // told once it is open.
      damage = FindEngineFileDamage(*bytes, image, ctx.folder);
      // Damage is looked for in the raw image before loading, but told only after the engine has
      // been replaced.
      LoadImageIntoEngine(image, scratch);
    }
  } else if (shell.ImportSuspectLine != 0) {
    damage = {shell.ImportSuspectLine, shell.ImportSuspectEnded, shell.ImportSuspectValue,
              shell.ImportSuspectReason};
  }
  if (!ownLayout && preview) {
    // The importer read the file's comments into its scratch engine.
    if (component == kTotalEngine) {
      // A total engine file carries the comments of every file component, a single file just its
      // own.
      for (int c : kFileComponents) {
        shell.PreviewComments[static_cast<std::size_t>(c)] =
            scratch.ComponentComments[static_cast<std::size_t>(c)];
      }
    } else {
      shell.PreviewComments[static_cast<std::size_t>(component)] =
          scratch.ComponentComments[static_cast<std::size_t>(component)];
    }
  }
  // The engine, its file names and the changed flags stay as they were for a preview.
  if (preview) return true;

  const bool metricPrefs = ctx.prefs.MetricUnits();
  // Converts only when the file's units differ from the preference: 1 asks for metric, 0 for
  // inches. It runs on the scratch copy, so the engine never holds mixed units.
  if (metricPrefs && shell.MetricFileFlag == 0) {
    ConvertFileDimensions(1, 0, pathText, component, scratch);
  } else if (!metricPrefs && shell.MetricFileFlag == 1) {
    ConvertFileDimensions(0, 0, pathText, component, scratch);
  }
  // Taken before the next line overwrites the engine; KeepAsOpened needs the earlier state at the
  // end.
  const EngineData before = engine;
  engine = scratch;
  ++shell.EngineLoads;
  if (ctx.hooks.ShowEngineComment) ctx.hooks.ShowEngineComment(engine.ComponentComments[0]);
  // Has to follow the replacement, since the notice foretells what the check will do with the
  // engine as loaded.
  if (damage.line != 0) TellDamage(path, shownPath, ctx, damage);

  // Reloading the working engine file keeps the names already in the engine; otherwise the engine
  // would be named after that file.
  const bool currentEngineFile =
      pathText.find(kCurrentEngineFile) != std::string::npos && component == kTotalEngine;
  if ((mode == kOpenCurrentEngine || mode == kOpenLoad) && !currentEngineFile) {
    // The chosen name, unless the engine comes from the test history, where the row supplies it.
    std::string name = shell.ChosenPath;
    if (shell.ResultsState == kResultsHistoryTest && ctx.hooks.HistoryEngineName) {
      name = ctx.hooks.HistoryEngineName(shell.HistoryRowIndex);
    }
    engine.ComponentFileNames[static_cast<std::size_t>(component)] = name;
    StripLibraryFolder(engine, shell, ctx.folder);
    ClearLoadedFlags(engine, component);
    if (shell.ResultsState == kResultsSavedTest) {
      shell.ResultsState = kResultsCurrent;
      shell.NewResultsFlag = 1;
      // CurrentComponent changes here, so the lines that must still mean the opened file use the
      // local `component` taken at the start.
      shell.CurrentComponent = kSavedTestShown;
      if (ctx.hooks.UpdateMainCaption) ctx.hooks.UpdateMainCaption();
    }
  }
  if (mode == kOpenLoad &&
      (shell.CurrentComponent == kTotalEngine || shell.CurrentComponent == kHead)) {
    SetValveAnglesFromComments(engine, shell.CurrentComponent);
  }
  // Last, so that the kept copy includes the names, cleared flags and valve angles set above.
  KeepAsOpened(ctx.asOpened, engine, component, &before);
  return true;
}

void WrapUp(const FileLibraryContext& ctx, int component, const std::string& loadedPath) {
  ShellState& shell = ctx.shell;
  // A dialog flag of 1 lasts for one opening and is cleared here; other nonzero values stay set.
  if (shell.FileDialogFlag != 0) {
    if (component == kTotalEngine && ctx.hooks.RefreshMainWindow) ctx.hooks.RefreshMainWindow();
    if (shell.FileDialogFlag == 1) shell.FileDialogFlag = 0;
  }
  if (shell.ExternalDriveFlag == 1 && !loadedPath.empty()) {
    std::string folder, name;
    // A file from an external drive is recorded by its bare name, without the folder. The main
    // window is refreshed again because the refresh above came before this change.
    SplitPath(folder, loadedPath, name);
    if (ValidIndex(component, ctx.engine.ComponentFileNames.size())) {
      ctx.engine.ComponentFileNames[static_cast<std::size_t>(component)] = name;
    }
    if (component == kTotalEngine && ctx.hooks.RefreshMainWindow) ctx.hooks.RefreshMainWindow();
  }
}

}  // namespace

void OpenEngineFile(int& mode, const FileLibraryContext& ctx) {
  ShellState& shell = ctx.shell;
  const int component = shell.CurrentComponent;
  // An external drive has no library to browse, so it always goes through the file dialog.
  if (shell.ExternalDriveFlag == 1) shell.FileDialogFlag = 1;
  // The open engine's comments are put in first, so a refused file leaves those on show and not
  // the ones of the last preview.
  if (component == kTotalEngine) {
    std::copy_n(ctx.engine.ComponentComments.begin(), ctx.engine.ComponentComments.size(),
                shell.PreviewComments.begin());
  } else if (ValidIndex(component, ctx.engine.ComponentComments.size())) {
    shell.PreviewComments[static_cast<std::size_t>(component)] =
        ctx.engine.ComponentComments[static_cast<std::size_t>(component)];
  }

  std::string dialogFolder;
  if (shell.FileDialogFlag != 0 && shell.ExternalDriveFlag == 0) {
    // The dialog starts in the library folder; a name that carries a folder
    // of its own is not proposed.
    if (shell.ChosenPath.find_first_of(":\\/") != std::string::npos) shell.ChosenPath.clear();
    dialogFolder = ResolvePath(shell.LibraryFolder, ctx.folder).string();
    if (shell.FileDialogFlag == 1 && ctx.hooks.CloseLibraryBrowser) ctx.hooks.CloseLibraryBrowser();
  }
  // With the example library chosen, "Users Heads" becomes "Example Heads". The match covers six
  // characters, so the cut at position 5 is always within the text.
  if (shell.FileDialogFlag == 0 && shell.ExampleLibraryFlag == 1 &&
      UpperCase(shell.LibraryFolder.substr(0, 6)) == "USERS ") {
    shell.LibraryFolder = "Example " + TrimBlanks(shell.LibraryFolder.substr(5));
  }
  std::string pathText;
  // Preview, load and comments read the chosen library entry; the remaining modes read the working
  // engine file. Picking, or an external drive, leaves the path empty.
  if (mode != kOpenPick && shell.ExternalDriveFlag == 0) {
    pathText = (mode == kOpenPreview || mode == kOpenLoad || mode == kOpenComments)
                   ? shell.LibraryFolder + "\\" + shell.ChosenPath
                   : std::string(kCurrentEngineFile);
  }
  fs::path path;
  if (!pathText.empty() && shell.FileDialogFlag == 0) {
    // Library paths must resolve inside the program folder. A file picked in the dialog does not
    // pass through here and may lie anywhere.
    const std::optional<fs::path> inside = ResolveInside(pathText, ctx.folder);
    if (!inside) {
      RefuseOutside(pathText, shell);
      return;
    }
    path = *inside;
  }

  if (shell.FileDialogFlag != 0) {
    FileRequest request;
    request.title = "Open a File";
    request.folder = shell.ExternalDriveFlag != 0 ? RemovableMediaFolder().string() : dialogFolder;
    request.filter = "All Files (*.*)|*.*";
    auto chosen = CurrentPrompter().AskOpenFile(request);
    // Cancelling is no failure: the engine, the mode and OpenFailedFlag are left alone, and only
    // the dialog state is tidied.
    if (!chosen || chosen->empty()) {
      WrapUp(ctx, component, "");
      return;
    }
    pathText = *chosen;
    path = fs::path(*chosen);
    std::string folder, name;
    SplitPath(folder, *chosen, name);
    // ReadChosenFile takes the component's file name from ChosenPath, so it must hold the picked
    // name before the read.
    shell.ChosenPath = name;
    if (ctx.hooks.CloseEditor) ctx.hooks.CloseEditor(component);
    // The mode is the caller's variable, so the caller sees that a picked file was loaded,
    // whatever it asked for.
    mode = kOpenLoad;
  } else if (mode == kOpenPick) {
    // Picking only brings up the browser; no file is read in this call.
    ShowLibraryBrowser(ctx);
    WrapUp(ctx, component, "");
    return;
  }

  if (!ReadChosenFile(mode, path, pathText, ctx)) return;
  WrapUp(ctx, component, pathText);
}

// Reads the library entry named by LibraryFolder and ChosenPath, which must be set already. The
// result is left in shell.PreviewComments, and CurrentComponent stays on the total engine
// afterwards.
void ReadEngineComments(const FileLibraryContext& ctx) {
  ctx.shell.OpenFailedFlag = 0;
  ctx.shell.CurrentComponent = kTotalEngine;
  int mode = kOpenComments;
  OpenEngineFile(mode, ctx);
}

void ShowLibraryBrowser(const FileLibraryContext& ctx) {
  // Does nothing when no browser is connected.
  if (ctx.hooks.ShowLibraryBrowser) ctx.hooks.ShowLibraryBrowser();
}

// The flag is cleared first because opening only ever sets it; an old refusal would otherwise be
// answered as a new one. CurrentComponent is used as it stands.
bool LoadCurrentEngine(const FileLibraryContext& ctx) {
  ctx.shell.OpenFailedFlag = 0;
  int mode = kOpenCurrentEngine;
  OpenEngineFile(mode, ctx);
  return ctx.shell.OpenFailedFlag == 0;
}

}  // namespace vm
