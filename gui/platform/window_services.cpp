#include "platform/window_services.h"

#include <QPainter>
#include <QPixmap>
#include <QPrintDialog>
#include <QPrinter>
#include <QSysInfo>
#include <QWidget>

namespace vm {

void SetWindowTopmost(QWidget& window) {
  const bool wasVisible = window.isVisible();
  window.setWindowFlag(Qt::WindowStaysOnTopHint, true);
  // Changing a window's flags hides it; put it back where it was.
  if (wasVisible) window.show();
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
