#pragma once
// The keys that move between the entry boxes of the program's windows: Enter
// and Down go on to the next control, Up back to the previous one.
#include <QKeyEvent>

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

}  // namespace vm
