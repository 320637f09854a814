#include "platform/window_services.h"

#include <QGuiApplication>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QVariant>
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

namespace {

// The free area of the screen `opener` is on, or of the primary screen.
QRect DeskOf(const QWidget* opener) {
  QScreen* screen = opener ? opener->screen() : QGuiApplication::primaryScreen();
  return screen ? screen->availableGeometry() : QRect();
}

// The size `window` opens at: its layout may still have to widen it. A
// window on the screen already has its frame.
QSize OpeningSize(QWidget& window) {
  if (window.isVisible()) return window.frameGeometry().size();
  window.ensurePolished();
  if (window.layout()) window.layout()->activate();
  return window.size().expandedTo(window.minimumSizeHint());
}

// Moves `window` to `placed`, shifted as little as needed to lie on `desk`.
void MoveOnto(QWidget& window, QRect placed, const QRect& desk) {
  if (!desk.isEmpty()) {
    placed.moveRight(std::min(placed.right(), desk.right()));
    placed.moveBottom(std::min(placed.bottom(), desk.bottom()));
    placed.moveLeft(std::max(placed.left(), desk.left()));
    placed.moveTop(std::max(placed.top(), desk.top()));
  }
  window.move(placed.topLeft());
}

const QWidget* OpenerOf(const QWidget& window) {
  return window.parentWidget() ? window.parentWidget()->window() : nullptr;
}

}  // namespace

void CenterOnOpener(QWidget& window) {
  const QWidget* opener = OpenerOf(window);
  const QRect desk = DeskOf(opener);
  const QRect around = opener && opener->isVisible() ? opener->frameGeometry() : desk;
  QRect placed(QPoint(0, 0), OpeningSize(window));
  placed.moveCenter(around.center());
  MoveOnto(window, placed, desk);
}

void PlaceOverOpener(QWidget& window, const QWidget* opener, QPoint offset) {
  opener = opener ? opener->window() : nullptr;
  const bool shown = opener && opener->isVisible();
  const QRect desk = DeskOf(shown ? opener : nullptr);
  const QPoint corner = shown ? opener->geometry().topLeft() : desk.topLeft();
  MoveOnto(window, QRect(corner + offset, OpeningSize(window)), desk);
}

void ShowInFront(QWidget& window) {
  if (!window.isVisible()) CenterOnOpener(window);
  window.show();
  window.raise();
  window.activateWindow();
}

namespace {
constexpr const char* kFrameCaption = "frameCaption";
}  // namespace

void SetWindowCaption(QWidget& window, const QString& caption) {
  auto* frame = qobject_cast<QMdiSubWindow*>(window.parentWidget());
  if (!frame) {
    window.setWindowTitle(caption);
    return;
  }
  window.setProperty(kFrameCaption, caption);
  window.setWindowTitle(QString());
  if (frame->mdiArea() && frame->mdiArea()->activeSubWindow() == frame)
    window.window()->setWindowTitle(caption);
}

QString FrontCaption(const QMdiArea& area) {
  const QMdiSubWindow* front = area.activeSubWindow();
  if (!front || !front->widget()) return {};
  return front->widget()->property(kFrameCaption).toString();
}

QMdiSubWindow* AddFramedWindow(QMdiArea& area, QWidget& window) {
  QMdiSubWindow* frame = area.addSubWindow(&window);
  frame->setFocusPolicy(Qt::ClickFocus);
  return frame;
}

QString GetWindowsVersionName() { return QSysInfo::prettyProductName(); }

}  // namespace vm
