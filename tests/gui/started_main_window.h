#pragma once
// The main window as the program starts it on the fixture's program folder:
// loaded, shown, activated (the current engine read) and its notice
// closed, with the progress window, not the tuning window, for runs and no
// question about keeping the latest results.
#include <QtTest>
#include <memory>

#include "app/main_window.h"
#include "app/notice_window.h"
#include "settings/config_data.h"
#include "settings/preferences.h"

namespace vm::testing {

inline std::unique_ptr<MainWindow> StartedMainWindow() {
  auto main = std::make_unique<MainWindow>();
  if (!main->Load()) return nullptr;
  main->show();
  main->ActivateMain();
  if (main->Notice()) main->Notice()->close();
  Config().TunePressuresFlag = 0;
  Prefs().Prefs[kPrefAskSaveLatestResults] = 0;
  return main;
}

// The same, holding the activation as a user's click on it would give it;
// nothing when it does not get it.
inline std::unique_ptr<MainWindow> ActiveMainWindow() {
  std::unique_ptr<MainWindow> main = StartedMainWindow();
  if (!main) return nullptr;
  main->activateWindow();
  if (!QTest::qWaitForWindowActive(main.get())) return nullptr;
  return main;
}

}  // namespace vm::testing
