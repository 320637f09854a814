#pragma once
// What the spec editor window tests share: waiting until a window really
// holds the activation, and typing over a box's text as a user does.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QtTest>

namespace vm::testing {

// True once `window` is shown active and the application agrees.
inline bool WaitActive(QWidget* window) {
  return window && QTest::qWaitForWindowActive(window) &&
         QTest::qWaitFor([window] { return QApplication::activeWindow() == window; });
}

// Gives `box` (a line or an editable combo box) the focus, selects its whole
// text and types `text` over it.
inline void TypeOver(QWidget* box, const QString& text) {
  box->setFocus();
  if (auto* line = qobject_cast<QLineEdit*>(box)) line->selectAll();
  if (auto* combo = qobject_cast<QComboBox*>(box); combo && combo->lineEdit()) {
    combo->lineEdit()->selectAll();
  }
  QTest::keyClicks(box, text);
}

}  // namespace vm::testing
