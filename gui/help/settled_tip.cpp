#include "help/settled_tip.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "engine/shell_state.h"
#include "help/help_screens.h"

namespace vm {

namespace {

// The user is in the middle of a command: a menu or a list is open, or a
// button is held down. A tip now would take the click or the menu choice.
bool CommandUnderWay() {
  return QApplication::activePopupWidget() != nullptr ||
         QApplication::mouseButtons() != Qt::NoButton;
}

void TryTip(const QPointer<QWidget>& window, int number, const std::function<void()>& missed) {
  QTimer::singleShot(kTipSettleMilliseconds, window, [window, number, missed] {
    if (!window) return;
    if (CommandUnderWay()) {
      // Asked again once the command has run: it either opened a window of
      // its own (the tip is missed) or left this one in front.
      TryTip(window, number, missed);
      return;
    }
    const bool settled = window->isVisible() && QApplication::activeWindow() == window->window() &&
                         !QApplication::activeModalWidget();
    if (!settled) {
      if (missed) missed();
      return;
    }
    // The tip takes the activation; the window's editors stay open meanwhile.
    ShellState& shell = Shell();
    shell.ChildWindowFlag = 1;
    ShowHelpTipOver(number, window);
    shell.ChildWindowFlag = 0;
  });
}

}  // namespace

void ShowTipWhenSettled(int number, QWidget* owner, std::function<void()> missed) {
  TryTip(QPointer<QWidget>(owner), number, missed);
}

}  // namespace vm
