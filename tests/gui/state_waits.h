#pragma once
// How long a window test waits for a state it needs (a window shown, active
// or gone, a value arrived) before it fails: long enough that only a state
// that never comes reaches it, however busy the machine and its window
// manager are. A wait whose state comes returns as soon as it is there, so
// the length costs a passing test nothing. Qt's own waits give up after five
// seconds, which a loaded desktop can take to map and activate a window;
// QTRY_VERIFY, QTRY_VERIFY2 and QTRY_COMPARE wait this long wherever this
// header is included, and the window waits take it as their timeout.
// WaitActive waits for a window that the window manager, and not only Qt,
// holds for active.
#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <QtTest>

#include "window_manager_focus.h"

namespace vm::testing {

inline constexpr int kStateWaitMs = 30000;

// The window that has the activation, for a wait's failure message.
inline QByteArray ActiveWindowName() {
  QWidget* active = QApplication::activeWindow();
  return active ? (active->objectName() + QLatin1Char(' ') + active->windowTitle()).toUtf8()
                : QByteArrayLiteral("no window");
}

// True once `window` is shown active, the application agrees and, on a
// desktop, the window manager has given it the focus (Qt alone takes a
// window for active on its own request's echo: see window_manager_focus.h).
// False when the window closes meanwhile.
inline bool WaitActive(QWidget* window) {
  const QPointer<QWidget> shown(window);
  const WindowManagerFocus* manager = WindowManagerFocus::Watch();
  return shown && QTest::qWaitFor(
                      [shown, manager] {
                        return shown && shown->windowHandle() &&
                               shown->windowHandle()->isActive() &&
                               QApplication::activeWindow() == shown &&
                               (!manager || manager->Focused() == shown->winId());
                      },
                      kStateWaitMs);
}

}  // namespace vm::testing

#undef QTRY_VERIFY
#define QTRY_VERIFY(expr) QTRY_VERIFY_WITH_TIMEOUT(expr, vm::testing::kStateWaitMs)
#undef QTRY_VERIFY2
#define QTRY_VERIFY2(expr, messageExpression) \
  QTRY_VERIFY2_WITH_TIMEOUT(expr, messageExpression, vm::testing::kStateWaitMs)
#undef QTRY_COMPARE
#define QTRY_COMPARE(expr, expected) \
  QTRY_COMPARE_WITH_TIMEOUT(expr, expected, vm::testing::kStateWaitMs)
