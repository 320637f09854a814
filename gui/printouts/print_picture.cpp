#include "printouts/print_picture.h"

#include <QPageLayout>
#include <QPainter>

namespace vm {

QImage CaptureFormImage(QWidget* form) { return form->grab().toImage(); }

bool PrintPictureFitPage(QPrinter& printer, const QImage& picture) {
  if (picture.isNull()) return false;
  printer.setPageOrientation(picture.height() > picture.width() ? QPageLayout::Portrait
                                                                : QPageLayout::Landscape);
  QPainter painter;
  if (!painter.begin(&printer)) return false;
  const QRect page = painter.viewport();
  QSize size = picture.size().scaled(page.size(), Qt::KeepAspectRatio);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(QRect(page.topLeft(), size), picture);
  return painter.end();
}

}  // namespace vm
