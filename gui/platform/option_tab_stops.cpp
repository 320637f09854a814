// Tab and Shift+Tab into a group of options land on its chosen option, in
// every window of the program, as on the desktop. Qt gives every option a
// Tab stop until one of its group has had the keyboard, so Tab into a group
// landed on its first option (Shift+Tab on its last) whichever was chosen,
// and a screen reader heard "not checked". A window's choices change in
// many ways (a click, a key, a window filled from the specs with its
// signals held), and the keyboard reaches the next option by a Tab or by a
// key a window turns into one (Enter, Up and Down in the spec editors): so
// before any key reaches a control, the stops of its window's groups are
// set from the choices as they stand.
#include <QApplication>
#include <QEvent>
#include <QWidget>

#include "platform/option_groups.h"

namespace {

class OptionTabStops : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress && watched->isWidgetType())
      vm::SetOptionTabStops(*static_cast<QWidget*>(watched)->window());
    return false;
  }
};

void InstallOptionTabStops() {
  QCoreApplication* app = QCoreApplication::instance();
  app->installEventFilter(new OptionTabStops(app));
}

}  // namespace

// Installed as the application starts, in the program and in its tests alike.
Q_COREAPP_STARTUP_FUNCTION(InstallOptionTabStops)
