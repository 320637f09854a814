#include "platform/window_services.h"

#include <QGuiApplication>
#include <QLayout>
#include <QPainter>
#include <QPixmap>
#include <QPrintDialog>
#include <QPrinter>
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

QString GetWindowsVersionName() { return QSysInfo::prettyProductName(); }

bool PrintWindowImage(QWidget& window, QPrinter& printer) {
  const QPixmap image = window.grab();
  QPainter painter;
  if (!painter.begin(&printer)) return false;
  const QRect page = painter.viewport();
  // The window's own size on paper, made smaller only when it does not fit.
  QSize size = image.size() * (printer.resolution() / 96.0);
  if (size.width() > page.width() || size.height() > page.height()) {
    size.scale(page.size(), Qt::KeepAspectRatio);
  }
  painter.drawPixmap(QRect(QPoint(0, 0), size), image);
  return painter.end();
}

bool PrintWindowImage(QWidget& window) {
  QPrinter printer(QPrinter::HighResolution);
  QPrintDialog dialog(&printer, &window);
  if (dialog.exec() != QDialog::Accepted) return false;
  return PrintWindowImage(window, printer);
}

}  // namespace vm
