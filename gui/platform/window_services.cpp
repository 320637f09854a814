#include "platform/window_services.h"

#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QSysInfo>
#include <QWidget>
#include <algorithm>

namespace vm {

void SetWindowTopmost(QWidget& window) {
  const bool wasVisible = window.isVisible();
  window.setWindowFlag(Qt::WindowStaysOnTopHint, true);
  // Changing a window's flags hides it; put it back where it was.
  if (wasVisible) window.show();
}

void CenterOnOpener(QWidget& window) {
  const QWidget* opener = window.parentWidget() ? window.parentWidget()->window() : nullptr;
  QScreen* screen = opener ? opener->screen() : QGuiApplication::primaryScreen();
  const QRect desk = screen ? screen->availableGeometry() : QRect();
  const QRect around = opener && opener->isVisible() ? opener->frameGeometry() : desk;
  // The size it opens at: its layout may still have to widen it.
  window.ensurePolished();
  if (window.layout()) window.layout()->activate();
  QRect placed(QPoint(0, 0), window.size().expandedTo(window.minimumSizeHint()));
  placed.moveCenter(around.center());
  if (!desk.isEmpty()) {
    placed.moveRight(std::min(placed.right(), desk.right()));
    placed.moveBottom(std::min(placed.bottom(), desk.bottom()));
    placed.moveLeft(std::max(placed.left(), desk.left()));
    placed.moveTop(std::max(placed.top(), desk.top()));
  }
  window.move(placed.topLeft());
}

void ShowInFront(QWidget& window) {
  if (!window.isVisible()) CenterOnOpener(window);
  window.show();
  window.raise();
  window.activateWindow();
}

QString GetWindowsVersionName() { return QSysInfo::prettyProductName(); }

}  // namespace vm
