#pragma once
// An open that waits for the current specs to be saved under a new name
// ("Yes, save my changes" before another file is opened). It is kept apart
// from ChosenPath, which the save itself uses, and it runs only after the
// save succeeded: a cancelled or failed save keeps the changes and opens
// nothing.
#include <optional>
#include <string>

#include "filelib/file_library_hooks.h"

namespace vm {

struct PendingOpen {
  std::string ChosenPath;     // the file's name inside its folder
  std::string LibraryFolder;  // its folder below the program folder
  int FileDialogFlag = 0;     // 1: the file is picked in the open dialog instead

  bool operator==(const PendingOpen&) const = default;
};

// The open a caller asked for by setting SaveMode to −1: the file it left in
// ChosenPath and LibraryFolder. Nothing when no open is pending.
std::optional<PendingOpen> PendingOpenFromShell(const ShellState& shell);

// Opens the pending file into the current engine. On success the library
// browser closes; the main window's names and comments are refreshed
// either way. Returns true when the file was opened.
bool RunPendingOpen(const PendingOpen& pending, const FileLibraryContext& context);

}  // namespace vm
