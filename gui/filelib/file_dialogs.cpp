#include "filelib/file_dialogs.h"

#include <QLineEdit>
#include <QPointer>

#include "filelib/Rtrvfile.h"
#include "filelib/file_library_hooks.h"
#include "filelib/frmComments.h"
#include "filelib/frmSaveFile.h"
#include "filelib/window_activation.h"

namespace vm {

namespace {

QPointer<Rtrvfile>& Browser() {
  static QPointer<Rtrvfile> window;
  return window;
}

QPointer<frmSaveFile>& SaveDialog() {
  static QPointer<frmSaveFile> window;
  return window;
}

QPointer<frmComments>& Comments() {
  static QPointer<frmComments> window;
  return window;
}

void ShowInFront(QWidget* window) {
  window->show();
  window->raise();
  window->activateWindow();
}

// A closed window is deleted later; the next one must not meet it.
template <typename Window>
void CloseNow(QPointer<Window>& window) {
  if (!window) return;
  window->close();
  window = nullptr;
}

}  // namespace

void InstallFileDialogs() {
  FileLibraryHooks& hooks = FileHooks();
  hooks.ShowLibraryBrowser = [] { OpenLibraryBrowser(); };
  hooks.CloseLibraryBrowser = [] { CloseLibraryBrowser(); };
  // A save asked for by SaveMode −1 opens afterwards the file its caller
  // left in ChosenPath and LibraryFolder.
  hooks.ShowSaveFileDialog = [] { OpenSaveFileDialog(PendingOpenFromShell(Shell())); };
  hooks.CloseSaveFileDialog = [] { CloseSaveFileDialog(); };
}

void OpenLibraryBrowser() {
  if (!Browser()) Browser() = new Rtrvfile(ProgramMainWindow());
  Browser()->SetupLibraryBrowser();
  ShowInFront(Browser());
}

void CloseLibraryBrowser() { CloseNow(Browser()); }

void OpenSaveFileDialog(std::optional<PendingOpen> pending) {
  CloseNow(SaveDialog());
  SaveDialog() = new frmSaveFile(std::move(pending), ProgramMainWindow());
  ShowInFront(SaveDialog());
  SaveDialog()->NameBox()->setFocus();
}

void CloseSaveFileDialog() { CloseNow(SaveDialog()); }

void OpenNamesAndComments(bool saveMode, const std::string& pendingEngineName,
                          std::optional<PendingOpen> pending) {
  if (!Comments()) {
    Comments() =
        new frmComments(saveMode, pendingEngineName, std::move(pending), ProgramMainWindow());
  } else if (saveMode) {
    Comments()->BeginSave(pendingEngineName, std::move(pending));
  }
  ShowInFront(Comments());
}

Rtrvfile* LibraryBrowserWindow() { return Browser(); }
frmSaveFile* SaveFileDialogWindow() { return SaveDialog(); }
frmComments* NamesAndCommentsWindow() { return Comments(); }

}  // namespace vm
