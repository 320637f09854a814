#pragma once
// Starting the program: what the main window does when it loads, and what
// it does each time it becomes active (the first time it reads the
// configuration, the preferences and the current engine).
#include <filesystem>
#include <functional>
#include <string>

#include "engine/engine_data.h"
#include "engine/name_tables.h"
#include "engine/shell_state.h"
#include "filelib/file_library_hooks.h"
#include "settings/config_data.h"
#include "settings/preferences.h"

namespace vm {

// Start-up state of this run (not saved).
struct StartupRun {
  int StartupState = 0;     // 1 once the start-up pass has run
  int NoticeShown = 0;      // 1 once the start-up notice has been shown
  // The user closed the start-up notice (its OK, Esc or title bar): the
  // showing the splash window's close brings is not needed.
  bool NoticeAnswered = false;
  int ActivationCount = 0;  // activations of the main window, see ActivateMain
  int QuitCancelled = 0;    // 1 when the user declined to leave
  // CURENGPR.QRV was there but could not be loaded: leaving the program does
  // not overwrite it until an engine is loaded (EngineLoads has grown past
  // LoadsAtStart) or changed.
  bool CurrentEngineUnread = false;
  int LoadsAtStart = 0;
};

// Calls into parts of the program built apart from the shell.
struct ShellHooks {
  // The offer to copy the files of the previous version.
  std::function<void()> OfferImportFromOldVersion;
};
// One for the program: it holds no state, only the way to parts built apart
// from the shell, installed where the program starts (tests install theirs).
ShellHooks& MainHooks();

// Everything the main window works on; tests build their own.
struct MainContext {
  EngineData& engine;
  ShellState& shell;
  Preferences& prefs;
  ConfigData& config;
  NameTables& names;
  FileLibraryHooks& fileHooks;
  ShellHooks& hooks;
  StartupRun& run;
  // The program folder.
  const std::filesystem::path& folder;
  // The engine as the user last opened or saved it (FileLibraryContext).
  EngineData* asOpened = nullptr;
  FileLibraryContext File() const { return {engine, shell, prefs, fileHooks, folder, asOpened}; }
};

// Windows that make room for thick borders on two old desktops.
int ExtraFormHeightFor(const std::string& windowsVersionName);

// The main window's load: reads the cycle channel names and the output
// labels, sets ExtraFormHeight, renames old library folders and looks for
// the chain average marker, all in the program folder `folder`. False when
// a name file of the TEXT folder can not be read: the message names it and
// the program must not go on.
bool InitMainWindow(NameTables& names, ShellState& shell, const std::string& windowsVersionName,
                    const std::filesystem::path& folder);

// What the window must do after the activation steps run here.
struct ActivationSteps {
  bool showNotice = false;         // show the start-up notice (NoticeCode is set)
  bool showEngineComment = false;  // put ComponentComments(0) into the comment box
  bool offerImport = false;        // make the offer to copy the previous version's files
  // The first-use tips, shown in this order around the offer: the read-me
  // tip before it (already marked shown), the manual tip after it.
  bool showReadmeTip = false;
  bool showManualTip = false;
};

// One activation of the main window. The first one reads the configuration
// and the preferences and loads CURENGPR.QRV, then restores the changed
// flags the configuration kept; later ones never read them again. A damaged
// configuration or preferences file is kept beside itself under a free name
// ("<name>.damaged", platform/damaged_copy.h) before anything writes it
// again, and reported once; where it can not be kept, nothing writes over
// it in this run. A current engine file that can not be loaded is kept so
// when an engine is first stored in its place, and the copy named then; a
// copy an earlier run kept and was cut off before naming is named first. A
// program folder where nothing can be written is reported once too.
// `mainPanelVisible`: the main panel is showing (no run or results in front).
ActivationSteps ActivateMain(const MainContext& context, bool mainPanelVisible);

// The manual tip's turn went by without it (a command the user started
// took them to another window first): the next activation brings it.
void ManualTipMissed(StartupRun& run);

}  // namespace vm
