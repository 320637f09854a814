#include "help/settled_tip.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <utility>

#include "engine/shell_state.h"
#include "help/help_screens.h"

namespace vm {

namespace {

// The user is in the middle of a command: a menu or a list is open, a
// button is held down, or a calculation is running (it lets window events
// through while it works). A tip now would take the click, the menu choice
// or the run's windows.
bool CommandUnderWay(const ShellState& shell) {
  return QApplication::activePopupWidget() != nullptr ||
         QApplication::mouseButtons() != Qt::NoButton || shell.RunInProgress != 0;
}

// A window a command opens: not a menu, a list or a tool tip, nor the
// window the tip explains shown again after being minimised.
bool IsCommandWindow(QObject* object, const QWidget* owner) {
  auto* widget = qobject_cast<QWidget*>(object);
  if (!widget || !widget->isWindow() || widget == owner) return false;
  const Qt::WindowType type = widget->windowType();
  return type != Qt::Popup && type != Qt::ToolTip;
}

// What the user does while a tip waits for its turn. A click or a key may
// start a command (the click that activated the window is often one): the
// tip then waits until the command has run. A window opened meanwhile is
// where the command has taken the user, and the tip must not take it from
// them, even before the window manager has given that window the focus.
class CommandWatch : public QObject {
 public:
  explicit CommandWatch(QWidget* owner) : QObject(owner), owner_(owner) {
    qApp->installEventFilter(this);
    // The press that activated the window came before the tip was asked.
    input_ = QApplication::mouseButtons() != Qt::NoButton;
  }

  // Whether a click or key came since the last call.
  bool TakeInput() { return std::exchange(input_, false); }
  bool WindowOpened() const { return windowOpened_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::KeyPress:
      case QEvent::Wheel:
        input_ = true;
        break;
      case QEvent::Show:
        if (IsCommandWindow(watched, owner_)) windowOpened_ = true;
        break;
      default:
        break;
    }
    return false;
  }

 private:
  const QWidget* owner_;
  bool input_ = false;
  bool windowOpened_ = false;
};

void TryTip(const QPointer<QWidget>& window, const QPointer<CommandWatch>& watch, int number,
            ShellState& shell, ConfigData& config, const std::function<void()>& missed) {
  QTimer::singleShot(kTipSettleMilliseconds, window, [=, &shell, &config] {
    if (!window || !watch) return;
    // Once the user has been left alone for a whole wait; asked again after
    // the command has run: it either opened a window of its own (the tip is
    // missed) or left this one in front.
    if (watch->TakeInput() || CommandUnderWay(shell)) {
      TryTip(window, watch, number, shell, config, missed);
      return;
    }
    const bool opened = watch->WindowOpened();
    delete watch.data();
    const bool settled = !opened && window->isVisible() &&
                         QApplication::activeWindow() == window->window() &&
                         !QApplication::activeModalWidget();
    if (!settled) {
      if (missed) missed();
      return;
    }
    // The tip takes the activation; the window's editors stay open meanwhile.
    shell.ChildWindowFlag = 1;
    ShowHelpTipOver(number, shell, config, window);
    shell.ChildWindowFlag = 0;
  });
}

}  // namespace

void ShowTipWhenSettled(int number, ShellState& shell, ConfigData& config, QWidget* owner,
                        std::function<void()> missed) {
  TryTip(QPointer<QWidget>(owner), new CommandWatch(owner), number, shell, config, missed);
}

}  // namespace vm
