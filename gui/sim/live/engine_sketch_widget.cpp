/*
 * Paints the engine sketch stretched to the widget's current size. SetSketch stores a whole new
 * sketch and schedules a repaint; paintEvent maps each point from kSketchScale to pixels and draws
 * the flame arc, if there is one, before the lines, so that the lines lie over it.
 */
#include "sim/live/engine_sketch_widget.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "sim/live/tune_colors.h"

namespace vm {
namespace {

constexpr double kPi = 3.14159265358979;

QPointF ToPixels(DrawPoint p, QSize size) {
  DrawPoint at = MapToBox(kSketchScale, p, 0, 0, size.width(), size.height());
  return {at.x, at.y};
}

}  // namespace

EngineSketchWidget::EngineSketchWidget(QWidget* parent) : QWidget(parent) {
  setAutoFillBackground(true);
  QPalette p = palette();
  p.setColor(QPalette::Window, Qt::white);
  setPalette(p);
}

void EngineSketchWidget::SetSketch(EngineSketch sketch) {
  sketch_ = std::move(sketch);
  update();
}

void EngineSketchWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QSize size = this->size();
  if (sketch_.flame) {
    const DrawArc& arc = *sketch_.flame;
    // Scaled by the width alone, so the flame stays a circle when the widget's proportions differ
    // from the sketch's.
    const double radius = arc.radius * size.width() / kSketchScale.width;
    QPointF centre = ToPixels(arc.centre, size);
    QRectF box(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
    painter.setPen(QPen(ToQColor(arc.color, palette()), arc.width));
    // Qt counts arc angles in sixteenths of a degree: pi/2 becomes 90 * 16 = 1440.
    int start = int(std::lround(arc.startAngle * 180 / kPi * 16));
    int span = int(std::lround((arc.endAngle - arc.startAngle) * 180 / kPi * 16));
    painter.drawArc(box, start, span);
  }
  for (const DrawLine& line : sketch_.lines) {
    painter.setPen(QPen(ToQColor(line.color, palette()), line.width, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(ToPixels(line.from, size), ToPixels(line.to, size));
  }
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(palette().color(QPalette::WindowText));
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

}  // namespace vm
