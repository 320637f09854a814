#pragma once
// What the window tests share: a fresh program folder filled with the
// shipped data, the program's shared state set back to a clean start, and
// a scripted prompter in place of message boxes.
#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <functional>
#include <memory>

#include "app/main_startup.h"
#include "app/program_state.h"
#include "editors/editor_hooks.h"
#include "examples/example_state.h"
#include "platform/program_folder.h"
#include "platform/scripted_prompter.h"
#include "saving/program_folder_seed.h"
#include "settings/config_data.h"
#include "sim/checks/accepted_warnings.h"
#include "support/test_paths.h"
#include "window_manager_focus.h"

namespace vm::testing {

class ProgramFolderFixture {
 public:
  ProgramFolderFixture() : dir_(std::make_unique<QTemporaryDir>()) {
    // Before any window of the test is shown, so that a wait for an active
    // window knows where the window manager has put the focus.
    WindowManagerFocus::Watch();
    SeedProgramFolder(VELMORA_DATA_DIR, Path());
    ResetState();
  }
  ~ProgramFolderFixture() { SetPrompter(nullptr); }

  // The program's shared state as at a fresh start on this folder (the
  // folder itself keeps what earlier steps wrote into it).
  void ResetState() {
    program.folder = Path();
    program.engine = EngineData{};
    program.shell = ShellState{};
    program.prefs = Preferences{};
    program.config = ConfigData{};
    // The first-use tips are modal; a test that wants one turns it on.
    program.config.HelpTipStates.fill(2);
    program.names = NameTables{};
    program.startup = StartupRun{};
    FileHooks() = FileLibraryHooks{};
    MainHooks() = ShellHooks{};
    EditorWindowHooks() = EditorHooks{};
    SpecEditorOpeners() = EditorOpeners{};
    program.examples = ExampleState{};
    program.acceptedWarnings = AcceptedWarnings{};
    SetPrompter(&prompter);
  }

  std::filesystem::path Path() const { return dir_->path().toStdString(); }
  bool Exists(const char* name) const { return std::filesystem::exists(Path() / name); }
  void Remove(const char* name) const { std::filesystem::remove_all(Path() / name); }

  ScriptedPrompter prompter;
  // The program's state the test's windows are opened with.
  ProgramState program;

 private:
  std::unique_ptr<QTemporaryDir> dir_;
};

// Runs `act` on the modal window that opens next (DecimalCommaWarning, a
// dialog...), once it is on the screen: a modal becomes the active one as
// its show begins, before its layout has sized its texts, and on a busy
// machine the watch can look in between.
inline void OnNextModal(std::function<void(QWidget*)> act) {
  auto* timer = new QTimer;
  timer->setInterval(20);
  QObject::connect(timer, &QTimer::timeout, [timer, act] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal->isVisible() && modal->windowHandle() &&
        modal->windowHandle()->isExposed()) {
      timer->stop();
      timer->deleteLater();
      act(modal);
    }
  });
  timer->start();
}

// The shown top-level window named `name`, as a `W`, or nullptr.
template <typename W = QWidget>
W* ShownWindow(const char* name) {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->objectName() == QLatin1String(name) && w->isVisible()) return qobject_cast<W*>(w);
  }
  return nullptr;
}

}  // namespace vm::testing
