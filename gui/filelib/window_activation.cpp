#include "filelib/window_activation.h"

#include <QApplication>
#include <QMainWindow>
#include <QPointer>
#include <QTimer>

namespace vm {

bool LostToAnotherWindow(const QWidget* self) {
  QWidget* active = QApplication::activeWindow();
  if (active == nullptr || active == self) return false;
  if (QApplication::activeModalWidget() != nullptr) return false;
  if (QApplication::activePopupWidget() != nullptr) return false;
  return !self->isAncestorOf(active);
}

void WhenActivationLost(QWidget* self, std::function<void()> onLost) {
  QPointer<QWidget> guard(self);
  // The newly active window is known only once the change has gone through.
  QTimer::singleShot(0, self, [guard, onLost = std::move(onLost)] {
    if (guard && !guard->isActiveWindow() && LostToAnotherWindow(guard)) onLost();
  });
}

QWidget* ProgramMainWindow() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (qobject_cast<QMainWindow*>(widget) != nullptr && widget->isVisible()) return widget;
  }
  return nullptr;
}

}  // namespace vm
