#include "help/settled_tip.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "engine/shell_state.h"
#include "help/help_screens.h"

namespace vm {

void ShowTipWhenSettled(int number, QWidget* owner, std::function<void()> missed) {
  QPointer<QWidget> window(owner);
  QTimer::singleShot(kTipSettleMilliseconds, owner, [window, number, missed] {
    if (!window) return;
    const bool settled = window->isVisible() && QApplication::activeWindow() == window->window() &&
                         !QApplication::activeModalWidget();
    if (!settled) {
      if (missed) missed();
      return;
    }
    // The tip takes the activation; the window's editors stay open meanwhile.
    ShellState& shell = Shell();
    shell.ChildWindowFlag = 1;
    ShowHelpTip(number, window);
    shell.ChildWindowFlag = 0;
  });
}

}  // namespace vm
