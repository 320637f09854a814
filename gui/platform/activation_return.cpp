#include "platform/activation_return.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <memory>
#include <utility>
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
  ActivationReturn() : QObject(qApp) {
    qApp->installEventFilter(this);
    // A window activated as it opened and hidden again at once (a run
    // stopped in its first moment closes its tuning window, a progress
    // window closes on a fast run) is mapped only after it has gone, and
    // only then does its request for the activation go out. Qt takes its
    // own request's echo, or the window manager's brief focus on the
    // window, for the activation of a window the user no longer sees, and
    // when the manager then drops that focus on no window, the program is
    // left with none. Either way the keyboard goes to the window the user
    // returns to instead, once that answer has come, however late.
    connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* focus) {
      const QPointer<QWindow> before = std::exchange(focus_, focus);
      QWidget* gone = WidgetOf(focus ? focus : before.data());
      if (!gone || gone->isVisible() || QCoreApplication::closingDown()) return;
      QWidget* next = After(gone);
      if (!next) return;
      if (!focus) {
        Activate(next);
        return;
      }
      // Qt counts a window active while a window standing on it has the
      // focus, and for such a window moves the focus itself instead of
      // asking the window manager: the focus being there already, nothing
      // would come back, and Qt would go on holding the hidden window for
      // active. The hidden window stands on its own while the request goes
      // out.
      QWindow* owner = focus->transientParent();
      focus->setTransientParent(nullptr);
      Activate(next);
      focus->setTransientParent(owner);
    });
  }

  // A window on its way out (its close begun, or a message of its close
  // up over it) is never given the activation: it would be refilled or
  // painted as it goes.
  QWidget* After(const QWidget* closing) const {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal != closing && !IsClosing(modal) && CanTakeActivation(modal)) return modal;
    for (const QPointer<QWidget>& window : order_) {
      if (window != closing && !IsClosing(window) && CanTakeActivation(window)) return window;
    }
    return nullptr;
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    if (type != QEvent::WindowActivate && type != QEvent::Show && type != QEvent::Hide &&
        type != QEvent::Close)
      return false;
    if (!watched->isWidgetType()) return false;
    auto* window = static_cast<QWidget*>(watched);
    if (!window->isWindow() || !WorkingWindow(*window)) return false;
    if (type == QEvent::Close) {
      Closing(window);
    } else if (type == QEvent::Hide) {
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

  bool IsClosing(const QWidget* window) const {
    return window != nullptr &&
           std::any_of(closing_.begin(), closing_.end(),
                       [window](const QPointer<QWidget>& w) { return w == window; });
  }

  void StopClosing(const QWidget* window) {
    std::erase_if(closing_, [window](const QPointer<QWidget>& w) { return !w || w == window; });
  }

  // A close goes through at once unless the window asks the user first:
  // once no message is up and the window still shows, it refused to close,
  // and takes back the activation it handed over.
  void SettleClose(const QPointer<QWidget>& window) {
    QTimer::singleShot(QApplication::activeModalWidget() ? 50 : 0, window, [this, window] {
      if (!window || !IsClosing(window)) return;
      if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != window) {
        SettleClose(window);
        return;
      }
      StopClosing(window);
      if (handedOver_ != window) return;
      handedOver_ = nullptr;
      if (window->isVisible()) Activate(window);
    });
  }

  static bool HasActivation(const QWidget* window) {
    // Asked of the platform's window too: the application lets go of its
    // active window as the window hides, before this hears of it.
    const QWindow* native = window->windowHandle();
    return QApplication::activeWindow() == window ||
           (native && QGuiApplication::focusWindow() == native);
  }

  // Asked while the window closing still has the focus: a window manager
  // gives the focus from one window of a program to another at once, but
  // once the window is gone it may already have given it to another
  // program and then pass over the program's request. A window that then
  // refuses to close takes the activation back.
  void Closing(QWidget* window) {
    if (QCoreApplication::closingDown() || IsClosing(window)) return;
    closing_.emplace_back(window);
    SettleClose(window);
    if (!HasActivation(window)) return;
    QWidget* next = After(window);
    if (!next) return;
    handedOver_ = window;
    Activate(next);
  }

  void Closed(QWidget* window) {
    StopClosing(window);
    const bool handedOver = handedOver_ == window;
    if (handedOver) handedOver_ = nullptr;
    QWidget* next = !handedOver && HasActivation(window) && !QCoreApplication::closingDown()
                        ? After(window)
                        : nullptr;
    Forget(window);
    if (!next) return;
    Activate(next);
    // The window manager may hand the focus of the window gone to another
    // program before it hears the request, and then pass over it: once the
    // program has lost the focus that way, it asks again.
    QPointer<QWidget> target(next);
    auto watch = std::make_shared<QMetaObject::Connection>();
    *watch = connect(qApp, &QGuiApplication::focusWindowChanged, this,
                     [this, target, watch](QWindow* focus) {
                       QObject::disconnect(*watch);
                       if (focus == nullptr && !IsClosing(target) && CanTakeActivation(target))
                         Activate(target);
                     });
  }

  // The window of the program whose platform window `focus` is.
  static QWidget* WidgetOf(const QWindow* focus) {
    if (!focus) return nullptr;
    for (QWidget* window : QApplication::topLevelWidgets())
      if (window->windowHandle() == focus) return window;
    return nullptr;
  }

  static void Activate(QWidget* window) {
    window->raise();
    window->activateWindow();
  }

  std::vector<QPointer<QWidget>> order_;
  // Windows whose close has begun and not yet ended.
  std::vector<QPointer<QWidget>> closing_;
  QPointer<QWidget> handedOver_;
  // The platform's window that had the focus last.
  QPointer<QWindow> focus_;
};

}  // namespace

void ReturnActivationOnClose() {
  // One for the application, which owns it.
  static QPointer<ActivationReturn> follower;
  if (!follower && qApp) follower = new ActivationReturn;
}

}  // namespace vm
