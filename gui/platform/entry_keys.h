#pragma once
// The keys that move between the entry boxes of the program's windows: Enter
// and Down go on to the next control, Up back to the previous one. A focused
// push or tool button takes Enter as a press, as on every desktop (the
// application's filter in enter_presses_button.cpp presses it, before any
// window's own keys).
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QToolButton>

namespace vm {

// +1 for the next control, -1 for the previous one, 0 for a key that
// moves nothing (also one held with a modifier).
inline int FocusStepOf(const QKeyEvent& key) {
  if ((key.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return 0;
  switch (key.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Down:
      return 1;
    case Qt::Key_Up:
      return -1;
    default:
      return 0;
  }
}

// Presses `watched` when it is a push or tool button that Enter reached;
// true when it did, and the key goes no further. Tick boxes and option
// buttons still move on with Enter.
inline bool PressedByEnter(QObject* watched, const QKeyEvent& key) {
  if ((key.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
  if (key.key() != Qt::Key_Return && key.key() != Qt::Key_Enter) return false;
  QAbstractButton* button = qobject_cast<QPushButton*>(watched);
  if (!button) button = qobject_cast<QToolButton*>(watched);
  if (!button || !button->isEnabled()) return false;
  button->click();
  return true;
}

// Whether a focus event is a move from one control to another inside the
// window: focus that comes and goes with the window's activation or a
// drop-down list is not.
inline bool MovedWithinWindow(const QEvent* event) {
  const auto reason = static_cast<const QFocusEvent*>(event)->reason();
  return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

}  // namespace vm
