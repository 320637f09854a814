// A key that answers a message, or closes a window, stays with it. A
// message box, and any modal window of the program, closes on the press of
// its key (Enter, Escape, a button's letter), while the key is still down:
// its repeats, as the key is held a moment, and its release then go to the
// window under the box, where Enter presses the focused button (the results
// window's "Graph" in the middle of a run) and Escape goes back, or to the
// next message, which they would answer unread. A notice or an editor that
// closes on Enter or Space hands the key on the same way, to the main
// window's focused button. So a key pressed in a window is followed until it
// is let go: pressed in a modal window, its repeats and its release go
// nowhere but there; pressed in any other window, they are dropped once that
// window has gone. One filter on the application sees each key before any
// window does.
#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <vector>

namespace {

class AnsweringKeys : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride)
      return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    // A fresh press, with its shortcut check before it: the key was let go
    // since anything before, and a press in a modal window is followed.
    if (type != QEvent::KeyRelease && !key->isAutoRepeat()) {
      Forget(key->key());
      QWidget* modal = QApplication::activeModalWidget();
      if (modal && Within(watched, modal)) {
        held_.push_back({key->key(), modal, true});
      } else if (QWidget* window = WindowOf(watched)) {
        held_.push_back({key->key(), window, false});
      }
      return false;
    }
    const auto at = std::find_if(held_.begin(), held_.end(),
                                 [key](const Held& h) { return h.key == key->key(); });
    if (at == held_.end()) return false;
    const bool open = at->window && at->window->isVisible();
    const bool stays = at->modal ? open && Within(watched, at->window)
                                 : open || Within(watched, at->window);
    if (type == QEvent::KeyRelease && !key->isAutoRepeat()) held_.erase(at);
    if (stays) return false;
    // Taken as overriding any shortcut, then dropped as the key comes.
    event->accept();
    return true;
  }

 private:
  struct Held {
    int key;
    QPointer<QWidget> window;  // the window the key was pressed in
    bool modal;                // whether that window was the modal one
  };

  // The window of the program `watched` (a widget, or the platform window
  // of one) belongs to; nullptr for anything else.
  static QWidget* WindowOf(QObject* watched) {
    if (auto* widget = qobject_cast<QWidget*>(watched)) return widget->window();
    if (!watched->isWindowType()) return nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
      if (top->windowHandle() == watched) return top;
    return nullptr;
  }

  // Whether `watched`, a widget or the platform window of one, lies in
  // `window`.
  static bool Within(const QObject* watched, const QWidget* window) {
    if (!window) return false;
    if (const auto* widget = qobject_cast<const QWidget*>(watched))
      return widget->window() == window;
    return watched->isWindowType() && window->windowHandle() == watched;
  }

  void Forget(int key) {
    std::erase_if(held_, [key](const Held& h) { return h.key == key; });
  }

  std::vector<Held> held_;
};

void InstallAnsweringKeys() {
  QCoreApplication* app = QCoreApplication::instance();
  app->installEventFilter(new AnsweringKeys(app));
}

}  // namespace

// Installed as the application starts, in the program and in its tests alike.
Q_COREAPP_STARTUP_FUNCTION(InstallAnsweringKeys)
