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

#include "platform/handler_deletion_guard.h"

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

// The size of the frame `window` opens in: its layout may still have to
// widen it, and its title bar and borders are not known before it is on the
// screen, so those of `opener` (the same desktop's) stand in for them. A
// window on the screen already has its frame.
QSize OpeningSize(QWidget& window, const QWidget* opener) {
  if (window.isVisible()) return window.frameGeometry().size();
  window.ensurePolished();
  if (window.layout()) window.layout()->activate();
  const QSize inside = window.size().expandedTo(window.minimumSizeHint());
  if (!opener || !opener->isVisible()) return inside;
  return inside + opener->frameGeometry().size() - opener->geometry().size();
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

// Whether the desktop's window manager opens a dialog over the window it
// belongs to (an X11 desktop's does). The manager places it from where that
// window stands once the moves asked of it before are done; the program
// hears of those moves only later, and a place it worked out itself from
// the position it knows would at times be where the opener stood before
// (for a main window just opened, the middle of the screen).
bool ManagerCentresOwnedDialogs(const QWidget& window) {
  return window.windowType() == Qt::Dialog &&
         QGuiApplication::platformName() == QStringLiteral("xcb");
}

// Lets the window manager place `window` as it opens: its native window is
// made with no position asked for, and it counts as placed, so that a
// dialog's own centring (worked out from the same lagging position) asks
// for none either.
void LeavePlaceToManager(QWidget& window) {
  (void)window.winId();
  window.setAttribute(Qt::WA_Moved);
}

}  // namespace

void CenterOnOpener(QWidget& window) {
  const QWidget* opener = OpenerOf(window);
  const bool overOpener = opener && opener->isVisible();
  if (overOpener && !window.isVisible() && ManagerCentresOwnedDialogs(window)) {
    LeavePlaceToManager(window);
    return;
  }
  const QRect desk = DeskOf(opener);
  const QRect around = overOpener ? opener->frameGeometry() : desk;
  QRect placed(QPoint(0, 0), OpeningSize(window, overOpener ? opener : nullptr));
  placed.moveCenter(around.center());
  MoveOnto(window, placed, desk);
}

void PlaceOverOpener(QWidget& window, const QWidget* opener, QPoint offset) {
  opener = opener ? opener->window() : nullptr;
  const bool shown = opener && opener->isVisible();
  const QRect desk = DeskOf(shown ? opener : nullptr);
  const QPoint corner = shown ? opener->geometry().topLeft() : desk.topLeft();
  MoveOnto(window, QRect(corner + offset, OpeningSize(window, shown ? opener : nullptr)), desk);
}

namespace {
constexpr const char* kFrontCalls = "vmFrontCalls";
}  // namespace

int FrontCallsOf(const QWidget& window) { return window.property(kFrontCalls).toInt(); }

void ShowInFront(QWidget& window) {
  window.setProperty(kFrontCalls, FrontCallsOf(window) + 1);
  if (!window.isVisible()) CenterOnOpener(window);
  window.show();
  window.raise();
  window.activateWindow();
}

void ShowOpenWindowAgain(QWidget& window) {
  if (!WaitsOnDialog(window)) ShowInFront(window);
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
