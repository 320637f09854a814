/*
 * Keeps the graph as an image and adds each line as it arrives, so a repaint copies the image
 * instead of replaying the lines. Clear starts a white image and sets the scale for the Draw calls
 * that follow. Outline and legend are painted over the image, never into it, so resizing does not
 * stretch them.
 */
#include "sim/live/tune_graph_widget.h"

#include <QPainter>
#include <QPen>
#include <QResizeEvent>

#include "sim/live/tune_colors.h"

namespace vm {
namespace {

QPointF ToPixels(const UserScale& scale, DrawPoint p, QSize size) {
  DrawPoint at = MapToBox(scale, p, 0, 0, size.width(), size.height());
  return {at.x, at.y};
}

}  // namespace

TuneGraphWidget::TuneGraphWidget(std::vector<LegendEntry> legend, QWidget* parent)
    : QWidget(parent), legend_(std::move(legend)) {
  // Qt no longer erases the background, so paintEvent has to cover the whole widget, even before
  // there is an image.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void TuneGraphWidget::Clear(const UserScale& scale) {
  scale_ = scale;
  // At least one pixel each way, because a QImage of zero size is null and cannot be painted on.
  picture_ = QImage(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
  picture_.fill(Qt::white);
  update();
}

void TuneGraphWidget::Draw(const DrawLine& line) {
  if (picture_.isNull()) Clear(scale_);
  QPainter painter(&picture_);
  painter.setRenderHint(QPainter::Antialiasing, line.width > 1);
  QPen pen(ToQColor(line.color, palette()), line.width);
  pen.setStyle(line.dotted ? Qt::DotLine : Qt::SolidLine);
  painter.setPen(pen);
  painter.setClipRect(picture_.rect());
  painter.drawLine(ToPixels(scale_, line.from, picture_.size()),
                   ToPixels(scale_, line.to, picture_.size()));
  update();
}

void TuneGraphWidget::resizeEvent(QResizeEvent* event) {
  // What is drawn so far stretches with the window, as the scaled controls do.
  if (!picture_.isNull() && !event->size().isEmpty())
    picture_ = picture_.scaled(event->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  QWidget::resizeEvent(event);
}

void TuneGraphWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (picture_.isNull())
    painter.fillRect(rect(), Qt::white);
  else
    painter.drawImage(rect(), picture_);
  painter.setPen(palette().color(QPalette::WindowText));
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
  DrawLegend(painter);
}

void TuneGraphWidget::DrawLegend(QPainter& painter) {
  const QFontMetrics metrics(font());
  int widest = 0;
  for (const LegendEntry& e : legend_) widest = std::max(widest, metrics.horizontalAdvance(e.text));
  const int lineLength = 24;
  // The 14 is a gap of 6 before the text and 8 at the right edge: with width 300 and widest text
  // 50, x is 212 and the text runs from 242 to 292.
  int x = width() - widest - lineLength - 14;
  int y = 6 + metrics.ascent();
  // The legend stands on its own white ground, so the traces pass under
  // its words instead of through them.
  const int height = static_cast<int>(legend_.size()) * metrics.height();
  painter.fillRect(QRect(x - 4, 3, width() - x + 1, height + 6), Qt::white);
  for (const LegendEntry& e : legend_) {
    QColor color = ToQColor(e.color, palette());
    QPen pen(color, e.dotted ? 1 : 2);
    pen.setStyle(e.dotted ? Qt::DotLine : Qt::SolidLine);
    painter.setPen(pen);
    int mid = y - metrics.ascent() / 2;
    painter.drawLine(x, mid, x + lineLength, mid);
    painter.setPen(color);
    painter.drawText(x + lineLength + 6, y, e.text);
    y += metrics.height();
  }
}

}  // namespace vm
