/*
 * Draws text, lines, boxes and pictures placed in twips (1/1440 inch) on a Qt printer, and reports
 * them to a watcher when one is set. Font choice and measuring work before a job starts, because
 * the font is kept apart from the painter. BeginDocument starts the painter, gives it the twip
 * scale and hands it that font; the drawing methods rely on this, and FinishDocument or
 * DiscardDocument ends the job.
 */
#include "printouts/painter_canvas.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontMetricsF>

namespace vm {
namespace {

constexpr double kTwipsPerPoint = 20;

// Reads each byte as one Latin-1 character. The length is passed because a string_view need not
// end in a null.
QString FromText(std::string_view text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// The metrics of `font` as it prints on `device`, in the device's pixels.
QFontMetricsF DeviceMetrics(const QFont& font, QPaintDevice* device) {
  return QFontMetricsF(font, device);
}

PainterCanvasWatcher*& Watcher() {
  static PainterCanvasWatcher* watcher = nullptr;
  return watcher;
}

}  // namespace

void WatchPainterCanvases(PainterCanvasWatcher* watcher) { Watcher() = watcher; }

// The page size is read once here, so orientation and margins must be set on the printer
// beforehand. A printable width of 540 points gives 540 * 20 = 10800 twips.
PainterCanvas::PainterCanvas(QPrinter& printer) : printer_(printer) {
  const QRectF page = printer.pageLayout().paintRectPoints();
  width_ = page.width() * kTwipsPerPoint;
  height_ = page.height() * kTwipsPerPoint;
  font_.setPointSizeF(10);
  font_.setStyleHint(QFont::SansSerif);
}

PainterCanvas::~PainterCanvas() {
  if (painter_.isActive()) painter_.end();
}

std::vector<std::string> PainterCanvas::FontNames() const {
  std::vector<std::string> names;
  for (const QString& family : QFontDatabase::families()) names.push_back(family.toStdString());
  return names;
}

std::string PainterCanvas::SystemFixedFont() const {
  return QFontDatabase::systemFont(QFontDatabase::FixedFont).family().toStdString();
}

std::string PainterCanvas::FontName() const { return font_.family().toStdString(); }

void PainterCanvas::SetFontName(const std::string& name) {
  font_.setFamily(QString::fromStdString(name));
  if (painter_.isActive()) painter_.setFont(font_);
}

void PainterCanvas::SetFontSize(double points) {
  if (points <= 0) return;
  font_.setPointSizeF(points);
  if (painter_.isActive()) painter_.setFont(font_);
}

double PainterCanvas::TextWidth(std::string_view text) const {
  return DeviceMetrics(font_, &printer_).horizontalAdvance(FromText(text)) * ToTwips();
}

double PainterCanvas::TextHeight(std::string_view) const {
  return DeviceMetrics(font_, &printer_).height() * ToTwips();
}

double PainterCanvas::ToTwips() const { return 1440.0 / printer_.resolution(); }

bool PainterCanvas::BeginDocument() {
  if (!painter_.begin(&printer_)) return false;
  // Twips from the printable area's top left corner.
  const double scale = printer_.resolution() / 1440.0;
  painter_.scale(scale, scale);
  painter_.setFont(font_);
  // Width 0 makes a cosmetic pen, one device pixel wide at any scale; another width would be
  // scaled with the coordinates.
  painter_.setPen(QPen(Qt::black, 0));
  painter_.setBrush(Qt::NoBrush);
  painter_.setBackgroundMode(Qt::TransparentMode);
  page_ = 1;
  if (Watcher()) Watcher()->Begun(printer_);
  return true;
}

void PainterCanvas::BeginPage() {
  printer_.newPage();
  ++page_;
}

void PainterCanvas::DrawText(double x, double y, std::string_view text) {
  painter_.setFont(font_);
  // y is the top of the text, but the painter places text by its baseline, hence the ascent. At
  // 600 dpi the scale below is 600 / 1440, so x = 1440 lands on pixel 600.
  const double ascent = DeviceMetrics(font_, &printer_).ascent() * ToTwips();
  // The painter's font sizes are in points of the device, so the text is
  // drawn unscaled and placed at the scaled position.
  painter_.save();
  const double scale = printer_.resolution() / 1440.0;
  painter_.resetTransform();
  painter_.drawText(QPointF(x * scale, (y + ascent) * scale), FromText(text));
  painter_.restore();
  if (Watcher()) {
    const QString all = FromText(text);
    const QString shown = all.trimmed();
    if (shown.isEmpty()) return;
    const QFontMetricsF metrics = DeviceMetrics(font_, &printer_);
    // For two blanks followed by "12", indexOf gives 2, and the width of those two blanks moves
    // the reported box to the right.
    const double lead = metrics.horizontalAdvance(all.left(all.indexOf(shown))) * ToTwips();
    Watcher()->Text(page_,
                    QRectF(x + lead, y, metrics.horizontalAdvance(shown) * ToTwips(),
                           metrics.height() * ToTwips()),
                    shown);
  }
}

void PainterCanvas::DrawLine(double x1, double y1, double x2, double y2) {
  painter_.drawLine(QPointF(x1, y1), QPointF(x2, y2));
  if (Watcher()) Watcher()->Line(page_, QLineF(x1, y1, x2, y2));
}

void PainterCanvas::DrawRectangle(double x1, double y1, double x2, double y2) {
  const QRectF box = QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized();
  painter_.drawRect(box);
  if (Watcher()) Watcher()->Box(page_, box);
}

void PainterCanvas::DrawPicture(const PagePicture& picture, double x1, double y1, double x2,
                                double y2) {
  const auto* own = dynamic_cast<const PainterPicture*>(&picture);
  if (!own) return;
  // Saved and restored so that a pen, brush or transformation set by the picture does not reach
  // later drawing.
  painter_.save();
  const QRectF target = QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized();
  own->Paint(painter_, target);
  painter_.restore();
  if (Watcher()) Watcher()->Picture(page_, *own, target);
}

void PainterCanvas::FinishDocument() { painter_.end(); }

void PainterCanvas::DiscardDocument() {
  // Aborting comes before ending the painter, since a plain end would complete the job. The file
  // goes last, once the painter has finished with it.
  printer_.abort();
  if (painter_.isActive()) painter_.end();
  if (!printer_.outputFileName().isEmpty()) QFile::remove(printer_.outputFileName());
}

}  // namespace vm
