#pragma once
// The calls the file library makes into parts of the program built apart
// from it: the importer of earlier files, the cam-profile check, the check
// before a calculation, and the windows (library browser, save-name dialog,
// editors, main window). Each is filled by the part that owns it; an empty
// hook does nothing, and the three that answer have their "nothing known"
// answer.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "engine/engine_data.h"
#include "engine/shell_state.h"
#include "settings/preferences.h"

namespace vm {

struct FileLibraryHooks {
  // Reads a file whose line 1 lacks the current signature (earlier versions,
  // the standard edition, or no file at all) into `scratch`, a copy of the
  // engine that is kept only when this answers 1..4 (the file's generation);
  // −2 refuses the file. In preview mode it fills shell.LineBuffer instead.
  // May set shell.MetricFileFlag. Unset: every such file is refused.
  std::function<int(const std::string& lineOne, int mode, const std::filesystem::path& path,
                    EngineData& scratch, ShellState& shell)>
      ImportOldEngineFile;
  // The kind of measured cam profile a refused cam file is ("LW", ...), or
  // empty when it is none. Unset: never a cam profile.
  std::function<std::string(const std::filesystem::path& path)> DetectCamFileKind;
  // The text of the stop the check before a calculation gives `engine`
  // before it asks anything, found without a word to the user; nothing
  // where it does not stop so. The notice of a damaged file says it. Unset:
  // the check is taken to stop nowhere.
  std::function<std::optional<std::string>(const EngineData& engine, bool metricUnits,
                                           const std::filesystem::path& folder)>
      ForeseeCheckStop;

  // Library browser: show it (modeless), close it.
  std::function<void()> ShowLibraryBrowser;
  std::function<void()> CloseLibraryBrowser;
  // Save-name dialog: show it (it sets SaveMode and ChosenPath and saves
  // again), close it.
  std::function<void()> ShowSaveFileDialog;
  std::function<void()> CloseSaveFileDialog;
  // Closes the spec editor of a component before a file picked in the open
  // dialog is read, so the editor can not store its old values afterwards.
  std::function<void(int component)> CloseEditor;
  // The main window's engine volumes, caption and component labels.
  std::function<void()> RefreshMainWindow;
  std::function<void()> UpdateMainCaption;
  // The main window's engine comment box shows this text.
  std::function<void(const std::string& comment)> ShowEngineComment;
  // The name of the engine that made the run of history entry `index`: a
  // history test's specs loaded as the engine take it, not their file's.
  std::function<std::string(int index)> HistoryEngineName;
};

// The program's one set of hooks: it holds no state, only the way the file
// library reaches the windows, installed where the program starts (tests
// install theirs).
FileLibraryHooks& FileHooks();

// What the open and save routines work on; tests build their own.
struct FileLibraryContext {
  EngineData& engine;
  ShellState& shell;
  Preferences& prefs;
  FileLibraryHooks& hooks;
  // The program folder.
  const std::filesystem::path& folder;
  // The engine as the user last opened or saved it, kept by the program's
  // state: a total engine opened or saved replaces it, a component opened
  // or saved its own specs in it. Nothing where no one keeps it.
  EngineData* asOpened = nullptr;
};

}  // namespace vm
