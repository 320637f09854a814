#pragma once
// The main window as the program starts it on the fixture's program folder:
// loaded, shown, activated (the current engine read) and its notice
// closed, with the progress window, not the tuning window, for runs and no
// question about keeping the latest results.
#include <QApplication>
#include <QtTest>
#include <functional>
#include <memory>

#include "app/main_window.h"
#include "app/program_state.h"
#include "app/notice_window.h"
#include "settings/config_data.h"
#include "settings/preferences.h"
#include "state_waits.h"

namespace vm::testing {

inline std::unique_ptr<MainWindow> StartedMainWindow(ProgramState& program) {
  auto main = std::make_unique<MainWindow>(program);
  if (!main->Load()) return nullptr;
  main->show();
  main->ActivateMain();
  if (main->Notice()) main->Notice()->close();
  program.config.TunePressuresFlag = 0;
  program.prefs.Prefs[kPrefAskSaveLatestResults] = 0;
  return main;
}

// The same, holding the activation as a user's click on it would give it;
// nothing when it does not get it. On a desktop it holds it once the window
// manager has given it the focus: a focus the manager gives it later would
// take the activation from a window opened meanwhile, and the editors close
// on that.
inline std::unique_ptr<MainWindow> ActiveMainWindow(ProgramState& program) {
  std::unique_ptr<MainWindow> main = StartedMainWindow(program);
  if (!main) return nullptr;
  main->activateWindow();
  if (!WaitActive(main.get())) return nullptr;
  return main;
}

// Clicks `main` to take the activation from the window just opened over it
// and waits until `done` holds. A window manager may still be carrying out
// the activation the program asked for that window as it opened and hand it
// back once after the main window had it; the main window is then clicked
// again, as a user would. `beforeClick` sets up what each click is made with.
inline bool ActivateMainUntil(QWidget& main, const std::function<bool()>& done,
                              const std::function<void()>& beforeClick = {}) {
  auto click = [&main, &beforeClick] {
    if (beforeClick) beforeClick();
    main.activateWindow();
  };
  click();
  return QTest::qWaitFor(
      [&main, &done, &click] {
        if (done()) return true;
        QWidget* active = QApplication::activeWindow();
        if (active != nullptr && active != &main) click();
        return false;
      },
      vm::testing::kStateWaitMs);
}

}  // namespace vm::testing
