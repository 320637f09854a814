#include "platform/activation_return.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <vector>

namespace vm {

namespace {

// The kinds of window the user works in; menus, tips and the splash never
// hold the keyboard for long.
bool WorkingWindow(const QWidget& window) {
  switch (window.windowType()) {
    case Qt::Window:
    case Qt::Dialog:
    case Qt::Sheet:
    case Qt::Tool:
      return true;
    default:
      return false;
  }
}

bool CanTakeActivation(const QWidget* window) {
  return window != nullptr && window->isVisible() && !window->isMinimized() &&
         window->isEnabled();
}

// The program's windows in the order the user last worked in them, the
// latest first. A window shown takes the front at once: it is about to be
// activated, and a window that closes right after opening another must hand
// the activation to it, not to the one beneath.
class ActivationReturn : public QObject {
 public:
  ActivationReturn() : QObject(qApp) { qApp->installEventFilter(this); }

  QWidget* After(const QWidget* closing) const {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal != closing && CanTakeActivation(modal)) return modal;
    for (const QPointer<QWidget>& window : order_) {
      if (window != closing && CanTakeActivation(window)) return window;
    }
    return nullptr;
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    if (type != QEvent::WindowActivate && type != QEvent::Show && type != QEvent::Hide)
      return false;
    if (!watched->isWidgetType()) return false;
    auto* window = static_cast<QWidget*>(watched);
    if (!window->isWindow() || !WorkingWindow(*window)) return false;
    if (type == QEvent::Hide) {
      Closed(window);
    } else if (type == QEvent::WindowActivate ||
               !window->testAttribute(Qt::WA_ShowWithoutActivating)) {
      ToFront(window);
    }
    return false;
  }

 private:
  void ToFront(QWidget* window) {
    Forget(window);
    order_.insert(order_.begin(), window);
  }

  void Forget(const QWidget* window) {
    std::erase_if(order_, [window](const QPointer<QWidget>& w) { return !w || w == window; });
  }

  void Closed(QWidget* window) {
    // Asked of the platform's window: the application lets go of its
    // active window as the window hides, before this hears of it.
    const QWindow* native = window->windowHandle();
    const bool hadActivation = QApplication::activeWindow() == window ||
                               (native && QGuiApplication::focusWindow() == native);
    QWidget* next = hadActivation && !QCoreApplication::closingDown() ? After(window) : nullptr;
    Forget(window);
    if (!next) return;
    next->raise();
    next->activateWindow();
  }

  std::vector<QPointer<QWidget>> order_;
};

ActivationReturn* Follower() {
  static QPointer<ActivationReturn> follower;
  if (!follower && qApp) follower = new ActivationReturn;
  return follower;
}

}  // namespace

void ReturnActivationOnClose() { Follower(); }

QWidget* ReturnWindowAfter(const QWidget* closing) {
  ActivationReturn* follower = Follower();
  return follower ? follower->After(closing) : nullptr;
}

}  // namespace vm
