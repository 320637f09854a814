#include "filelib/window_activation.h"

#include <QApplication>
#include <QMainWindow>
#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <memory>

#include "platform/window_services.h"

namespace vm {

namespace {

constexpr char kOpensByItself[] = "vmOpensByItself";
constexpr char kClosesOnLoss[] = "vmClosesOnActivationLoss";

}  // namespace

void MarkOpensByItself(QWidget& window) { window.setProperty(kOpensByItself, true); }

void MarkClosesOnActivationLoss(QWidget& window) { window.setProperty(kClosesOnLoss, true); }

bool ClosesOnActivationLoss(const QWidget& window) {
  return window.property(kClosesOnLoss).toBool();
}

bool LostToAnotherWindow(const QWidget* self) {
  QWidget* active = QApplication::activeWindow();
  if (active == nullptr || active == self) return false;
  if (active->property(kOpensByItself).toBool()) return false;
  if (QApplication::activeModalWidget() != nullptr) return false;
  if (QApplication::activePopupWidget() != nullptr) return false;
  return !self->isAncestorOf(active);
}

namespace {

// As WhenActivationLost, for a loss heard when `self` had been called to
// the front `frontCalls` times.
void WhenLossSettled(QWidget* self, int frontCalls, std::function<void()> onLost) {
  QPointer<QWidget> guard(self);
  // The newly active window is known only once the change has gone through.
  QTimer::singleShot(0, self, [guard, frontCalls, onLost = std::move(onLost)] {
    if (!guard || guard->isActiveWindow()) return;
    // The click that took the activation away asked for this window again
    // (the main window's button of an editor that is open): it comes to
    // the front, and the loss is over.
    if (FrontCallsOf(*guard) != frontCalls) return;
    if (QApplication::activeWindow() != nullptr) {
      if (LostToAnotherWindow(guard)) onLost();
      return;
    }
    // On X11 the window losing the focus hears of it before the one gaining
    // it, and on a busy desktop the gain can come later than the next turn
    // of the event loop: decide once the next window has the focus.
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = QObject::connect(qApp, &QGuiApplication::focusWindowChanged, guard,
                                   [guard, frontCalls, onLost, connection](QWindow* focus) {
                                     if (focus == nullptr) return;
                                     QObject::disconnect(*connection);
                                     WhenLossSettled(guard, frontCalls, onLost);
                                   });
  });
}

}  // namespace

void WhenActivationLost(QWidget* self, std::function<void()> onLost) {
  MarkClosesOnActivationLoss(*self);
  WhenLossSettled(self, FrontCallsOf(*self), std::move(onLost));
}

QWidget* ProgramMainWindow() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (qobject_cast<QMainWindow*>(widget) != nullptr && widget->isVisible()) return widget;
  }
  return nullptr;
}

}  // namespace vm
