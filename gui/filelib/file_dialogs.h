#pragma once
// The windows of the file library: the library browser, the save-name
// dialog and the names and comments window, each open at most once.
#include <optional>
#include <string>

#include "filelib/file_library_hooks.h"
#include "filelib/pending_open.h"

namespace vm {

struct ProgramState;
class LibraryBrowser;
class SaveNameDialog;
class NamesCommentsWindow;

// Fills the file library's hooks with these windows, opened on `program`;
// the program calls it once at start-up.
void InstallFileDialogs(ProgramState& program);

// Shows the library browser for the component in front (shell state), set
// up afresh.
void OpenLibraryBrowser(ProgramState& program);
void CloseLibraryBrowser();

// Shows the save-name dialog, loaded afresh, saving through `files`;
// `pending` is the open that waits for the save.
void OpenSaveFileDialog(const FileLibraryContext& files, std::optional<PendingOpen> pending);
void CloseSaveFileDialog();

// Shows the names and comments window of `files`' engine ("View/Edit
// Comments": ordinary mode; from the save-name dialog: save mode with the
// typed engine name). A window already open on that engine is brought to
// the front, in save mode when asked.
void OpenNamesAndComments(const FileLibraryContext& files, bool saveMode,
                          const std::string& pendingEngineName = {},
                          std::optional<PendingOpen> pending = std::nullopt);

// The windows now open, or nullptr.
LibraryBrowser* LibraryBrowserWindow();
SaveNameDialog* SaveFileDialogWindow();
NamesCommentsWindow* NamesAndCommentsWindow();

}  // namespace vm
