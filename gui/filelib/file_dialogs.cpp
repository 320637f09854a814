#include "filelib/file_dialogs.h"

#include <QLineEdit>
#include <QPointer>

#include "app/program_state.h"
#include "filelib/file_library_hooks.h"
#include "filelib/library_browser.h"
#include "filelib/names_comments_window.h"
#include "filelib/save_name_dialog.h"
#include "filelib/window_activation.h"
#include "platform/window_services.h"

namespace vm {

namespace {

QPointer<LibraryBrowser>& Browser() {
  static QPointer<LibraryBrowser> window;
  return window;
}

QPointer<SaveNameDialog>& SaveDialog() {
  static QPointer<SaveNameDialog> window;
  return window;
}

QPointer<NamesCommentsWindow>& Comments() {
  static QPointer<NamesCommentsWindow> window;
  return window;
}

// A closed window is deleted later; the next one must not meet it.
template <typename Window>
void CloseNow(QPointer<Window>& window) {
  if (!window) return;
  window->close();
  window = nullptr;
}

}  // namespace

void InstallFileDialogs(ProgramState& program) {
  FileLibraryHooks& hooks = FileHooks();
  hooks.ShowLibraryBrowser = [&program] { OpenLibraryBrowser(program); };
  hooks.CloseLibraryBrowser = [] { CloseLibraryBrowser(); };
  // A save asked for by SaveMode −1 opens afterwards the file its caller
  // left in ChosenPath and LibraryFolder.
  hooks.ShowSaveFileDialog = [&program] {
    OpenSaveFileDialog(ProgramFileContext(program), PendingOpenFromShell(program.shell));
  };
  hooks.CloseSaveFileDialog = [] { CloseSaveFileDialog(); };
}

void OpenLibraryBrowser(ProgramState& program) {
  // A browser open on another program is left to it: this one opens afresh.
  if (!Browser() || &Browser()->Program() != &program) {
    Browser() = new LibraryBrowser(program, ProgramMainWindow());
  } else if (Browser()->isVisible() && Browser()->ShowsLibraryAsked()) {
    // The same library asked for again finds the browser as the user left
    // it: the filter they typed, the file they chose.
    program.shell.ChildWindowFlag = 0;
    ShowOpenWindowAgain(*Browser());
    return;
  }
  Browser()->SetupLibraryBrowser();
  ShowInFront(*Browser());
}

void CloseLibraryBrowser() { CloseNow(Browser()); }

void OpenSaveFileDialog(const FileLibraryContext& files, std::optional<PendingOpen> pending) {
  // The same save asked for again finds the dialog as the user left it,
  // with the name they typed.
  if (SaveDialog() && SaveDialog()->isVisible() && SaveDialog()->AsksFor(files, pending)) {
    ShowOpenWindowAgain(*SaveDialog());
    return;
  }
  CloseNow(SaveDialog());
  SaveDialog() = new SaveNameDialog(files, std::move(pending), ProgramMainWindow());
  ShowInFront(*SaveDialog());
  SaveDialog()->NameBox()->setFocus();
}

void CloseSaveFileDialog() { CloseNow(SaveDialog()); }

void OpenNamesAndComments(const FileLibraryContext& files, bool saveMode,
                          const std::string& pendingEngineName,
                          std::optional<PendingOpen> pending) {
  // A window open on another engine is left to it: this one opens afresh.
  if (!Comments() || &Comments()->NamedEngine() != &files.engine) {
    Comments() = new NamesCommentsWindow(files, saveMode, pendingEngineName, std::move(pending),
                                         ProgramMainWindow());
  } else if (saveMode) {
    Comments()->BeginSave(pendingEngineName, std::move(pending));
  }
  ShowInFront(*Comments());
}

LibraryBrowser* LibraryBrowserWindow() { return Browser(); }
SaveNameDialog* SaveFileDialogWindow() { return SaveDialog(); }
NamesCommentsWindow* NamesAndCommentsWindow() { return Comments(); }

}  // namespace vm
