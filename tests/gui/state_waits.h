#pragma once
// How long a window test waits for a state it needs (a window shown, active
// or gone, a value arrived) before it fails: long enough that only a state
// that never comes reaches it, however busy the machine and its window
// manager are. A wait whose state comes returns as soon as it is there, so
// the length costs a passing test nothing. Qt's own waits give up after five
// seconds, which a loaded desktop can take to map and activate a window;
// QTRY_VERIFY, QTRY_VERIFY2 and QTRY_COMPARE wait this long wherever this
// header is included, and the window waits take it as their timeout.
#include <QApplication>
#include <QWidget>
#include <QtTest>

namespace vm::testing {

inline constexpr int kStateWaitMs = 30000;

// The window that has the activation, for a wait's failure message.
inline QByteArray ActiveWindowName() {
  QWidget* active = QApplication::activeWindow();
  return active ? (active->objectName() + QLatin1Char(' ') + active->windowTitle()).toUtf8()
                : QByteArrayLiteral("no window");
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
