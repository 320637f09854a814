/*
 * Carries an open across a save: the request is copied out of the shell before the save can reuse
 * those fields, then written back and run as a load.
 */
#include "filelib/pending_open.h"

#include "filelib/open_engine_file.h"
#include "filelib/save_engine_file.h"

namespace vm {

std::optional<PendingOpen> PendingOpenFromShell(const ShellState& shell) {
  if (shell.SaveMode != kSaveAskWithPendingOpen) return std::nullopt;
  return PendingOpen{shell.ChosenPath, shell.LibraryFolder, 0};
}

bool RunPendingOpen(const PendingOpen& pending, const FileLibraryContext& ctx) {
  ShellState& shell = ctx.shell;
  shell.SaveMode = kSaveAsk;
  shell.ChosenPath = pending.ChosenPath;
  shell.LibraryFolder = pending.LibraryFolder;
  shell.FileDialogFlag = pending.FileDialogFlag;
  // OpenEngineFile returns nothing, so success is read from this flag; a 1 left by an earlier
  // refusal would look like a new one.
  shell.OpenFailedFlag = 0;
  int mode = kOpenLoad;
  OpenEngineFile(mode, ctx);
  // A refused file leaves the dialog flag to its caller.
  if (shell.FileDialogFlag == 1) shell.FileDialogFlag = 0;
  const bool opened = shell.OpenFailedFlag == 0;
  if (opened && ctx.hooks.CloseLibraryBrowser) ctx.hooks.CloseLibraryBrowser();
  if (ctx.hooks.RefreshMainWindow) ctx.hooks.RefreshMainWindow();
  return opened;
}

}  // namespace vm
