// Enter presses the button that has the keyboard, in every window of the
// program, as it does in a message box. Qt presses a focused button on
// Enter only in a dialog, and there only a button that may be the default;
// most of the program's windows are plain widgets, and a tool bar's buttons
// are never defaults. One filter on the application sees the key before any
// window does, so no window needs its own code for it.
#include <QCoreApplication>
#include <QKeyEvent>

#include "platform/entry_keys.h"

namespace {

class EnterPressesButton : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    return event->type() == QEvent::KeyPress &&
           vm::PressedByEnter(watched, *static_cast<QKeyEvent*>(event));
  }
};

void InstallEnterPressesButton() {
  QCoreApplication* app = QCoreApplication::instance();
  app->installEventFilter(new EnterPressesButton(app));
}

}  // namespace

// Installed as the application starts, in the program and in its tests alike.
Q_COREAPP_STARTUP_FUNCTION(InstallEnterPressesButton)
