/*
 * Fills a green bar from the left edge and draws the outline after it; SetBarTwips raises negative
 * widths to zero, and BarPixels converts to pixels at each paint, cutting at the widget's width.
 */
#include "sim/live/progress_bar_shape.h"

#include <QPainter>
#include <algorithm>

#include "platform/twips.h"

namespace vm {

ProgressBarShape::ProgressBarShape(QWidget* parent) : QWidget(parent) {}

void ProgressBarShape::SetBarTwips(double twips) {
  twips_ = std::max(0.0, twips);
  update();
}

int ProgressBarShape::BarPixels() const { return std::min(width(), TwipsX(twips_)); }

void ProgressBarShape::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QColor green(0, 255, 0);
  if (int bar = BarPixels(); bar > 0) painter.fillRect(0, 0, bar, height(), green);
  painter.setPen(palette().color(QPalette::WindowText));
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

}  // namespace vm
