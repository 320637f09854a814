#include "printouts/print_picture.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QLinearGradient>
#include <QPageLayout>

#include "printouts/picture_geometry.h"

namespace vm {
namespace {

QRectF Placed(const PicturePlacement& p) { return QRectF(p.left, p.top, p.width, p.height); }

// The frame's width around the window, and the title bar's font.
constexpr int kFrame = 4;

QFont CaptionFont(const QWidget* form) {
  QFont font = form->font();
  font.setBold(true);
  return font;
}

int TitleBarHeight(const QWidget* form) { return QFontMetrics(CaptionFont(form)).height() + 8; }

// Starts `painter` on `printer` with its transformation set afresh: the
// printer's engine would otherwise place images by the transformation the
// previous print job ended with.
bool BeginOnPrinter(QPainter& painter, QPrinter& printer) {
  if (!painter.begin(&printer)) return false;
  painter.resetTransform();
  return true;
}

// Restores the printer's orientation when the print job is done.
class KeptOrientation {
 public:
  explicit KeptOrientation(QPrinter& printer)
      : printer_(printer), orientation_(printer.pageLayout().orientation()) {}
  ~KeptOrientation() { printer_.setPageOrientation(orientation_); }
  KeptOrientation(const KeptOrientation&) = delete;
  KeptOrientation& operator=(const KeptOrientation&) = delete;

 private:
  QPrinter& printer_;
  QPageLayout::Orientation orientation_;
};

std::function<void(QWidget&)>& CaptureWatch() {
  static std::function<void(QWidget&)> watch;
  return watch;
}

}  // namespace

void WatchFormCaptures(std::function<void(QWidget&)> watch) { CaptureWatch() = std::move(watch); }

QPoint FormImageOrigin(const QWidget* form) {
  return QPoint(kFrame, kFrame + TitleBarHeight(form));
}

QImage CaptureFormImage(QWidget* form) {
  if (CaptureWatch()) CaptureWatch()(*form);
  const QImage inside = form->grab().toImage();
  const QPoint origin = FormImageOrigin(form);
  QImage picture(inside.width() + 2 * kFrame, inside.height() + origin.y() + kFrame,
                 QImage::Format_RGB32);
  picture.fill(QColor(212, 208, 200));
  QPainter p(&picture);
  // The frame: a light inner and a dark outer edge.
  p.setPen(QColor(64, 64, 64));
  p.drawRect(picture.rect().adjusted(0, 0, -1, -1));
  p.setPen(Qt::white);
  p.drawRect(picture.rect().adjusted(1, 1, -2, -2));
  // The title bar and its caption, cut to the bar.
  const QRect bar(kFrame, kFrame, inside.width(), origin.y() - kFrame - 1);
  QLinearGradient shade(bar.topLeft(), bar.topRight());
  shade.setColorAt(0, QColor(10, 36, 106));
  shade.setColorAt(1, QColor(166, 202, 240));
  p.fillRect(bar, shade);
  const QFont font = CaptionFont(form);
  p.setFont(font);
  p.setPen(Qt::white);
  const QRect text = bar.adjusted(6, 0, -6, 0);
  p.drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
             QFontMetrics(font).elidedText(form->windowTitle(), Qt::ElideRight, text.width()));
  p.drawImage(origin, inside);
  return picture;
}

bool PrintPictureFitPage(QPrinter& printer, const QImage& picture) {
  return PrintPictureFitPage(printer, picture, {});
}

bool PrintPictureFitPage(QPrinter& printer, const QImage& picture,
                         const std::vector<PictureText>& texts) {
  if (picture.isNull()) return false;
  const KeptOrientation kept(printer);
  printer.setPageOrientation(FitPageIsLandscape(picture.width(), picture.height())
                                 ? QPageLayout::Landscape
                                 : QPageLayout::Portrait);
  QPainter painter;
  if (!BeginOnPrinter(painter, printer)) return false;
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
    // A text wider than its place is written smaller, never cut.
    painter.setFont(font);
    while (font.pixelSize() > 4 &&
           painter.boundingRect(QRectF(t.place), Qt::AlignLeft | Qt::AlignVCenter, t.text).width() >
               t.place.width()) {
      font.setPixelSize(font.pixelSize() - 1);
      painter.setFont(font);
    }
    painter.setPen(Qt::black);
    painter.drawText(t.place, Qt::AlignLeft | Qt::AlignVCenter, t.text);
  }
  return painter.end();
}

bool PrintPictureHalfPage(QPainter& painter, QPrinter& printer, const QImage& picture, int part) {
  if (picture.isNull()) return false;
  if (!painter.isActive()) {
    if (HalfPageSetsPortrait(part)) printer.setPageOrientation(QPageLayout::Portrait);
    if (!BeginOnPrinter(painter, printer)) return false;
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
  if (!BeginOnPrinter(painter, printer)) return false;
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
