#include "printouts/print_picture.h"

#include <QFontInfo>
#include <QPageLayout>

#include "printouts/picture_geometry.h"

namespace vm {
namespace {

QRectF Placed(const PicturePlacement& p) { return QRectF(p.left, p.top, p.width, p.height); }

}  // namespace

QImage CaptureFormImage(QWidget* form) { return form->grab().toImage(); }

bool PrintPictureFitPage(QPrinter& printer, const QImage& picture) {
  return PrintPictureFitPage(printer, picture, {});
}

bool PrintPictureFitPage(QPrinter& printer, const QImage& picture,
                         const std::vector<PictureText>& texts) {
  if (picture.isNull()) return false;
  printer.setPageOrientation(FitPageIsLandscape(picture.width(), picture.height())
                                 ? QPageLayout::Landscape
                                 : QPageLayout::Portrait);
  QPainter painter;
  if (!painter.begin(&printer)) return false;
  const QRect page = painter.viewport();
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  const QRectF placed =
      Placed(FitPicture(picture.width(), picture.height(), page.width(), page.height()));
  painter.drawImage(placed, picture);
  // The texts keep their place and size on the picture as it is scaled.
  painter.translate(placed.topLeft());
  painter.scale(placed.width() / picture.width(), placed.height() / picture.height());
  for (const PictureText& t : texts) {
    QFont font = t.font;
    font.setPixelSize(QFontInfo(t.font).pixelSize());
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(t.place, Qt::AlignLeft | Qt::AlignVCenter, t.text);
  }
  return painter.end();
}

bool PrintPictureHalfPage(QPainter& painter, QPrinter& printer, const QImage& picture, int part) {
  if (picture.isNull()) return false;
  if (!painter.isActive()) {
    if (HalfPageSetsPortrait(part)) printer.setPageOrientation(QPageLayout::Portrait);
    if (!painter.begin(&printer)) return false;
  }
  const QRect page = painter.viewport();
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(
      Placed(HalfPagePicture(picture.width(), picture.height(), page.width(), page.height(), part)),
      picture);
  return true;
}

bool PrintPictureAtOwnSize(QPrinter& printer, const QImage& picture) {
  if (picture.isNull()) return false;
  QPainter painter;
  if (!painter.begin(&printer)) return false;
  const QRect page = painter.viewport();
  // The window's own size on paper, made smaller only when it does not fit.
  QSizeF size = QSizeF(picture.size()) * (printer.resolution() / 96.0);
  if (size.width() > page.width() || size.height() > page.height()) {
    size.scale(page.size(), Qt::KeepAspectRatio);
  }
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(QRectF(QPointF(0, 0), size), picture);
  return painter.end();
}

}  // namespace vm
