/*
 * Paints a schedule as a line graph with plain QPainter calls. SetPoints stores the points and
 * asks for a repaint; paintEvent then derives the scale, ticks and margins anew, so nothing but
 * the points and titles is kept between paints. The grid, labels and titles come first and the
 * curve last, on top of them.
 */
#include "editors/schedule_graph_widget.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "platform/twips.h"

namespace vm {

namespace {

// Six significant digits hide rounding noise: 0.30000000000000004 is shown as 0.3.
QString TickText(double value) { return QString::number(value, 'g', 6); }

// The ticks of `axis`, low to high.
std::vector<double> Ticks(const PlotAxis& axis) {
  std::vector<double> ticks;
  // Rounded, not truncated: 0 to 0.3 in steps of 0.1 divides to just under 3, and truncation would
  // lose the last tick. The step must not be zero.
  const int count = static_cast<int>(std::lround((axis.high - axis.low) / axis.step));
  for (int k = 0; k <= count; ++k) ticks.push_back(axis.low + k * axis.step);
  return ticks;
}

}  // namespace

ScheduleGraphWidget::ScheduleGraphWidget(const QString& xTitle, const QString& yTitle,
                                         QWidget* parent)
    : QWidget(parent), xTitle_(xTitle), yTitle_(yTitle) {
  setObjectName(QStringLiteral("Graph1"));
  setMinimumSize(TwipsX(3600), TwipsY(2800));
  setAutoFillBackground(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, Qt::white);
  setPalette(palette);
}

QSize ScheduleGraphWidget::sizeHint() const { return {TwipsX(4800), TwipsY(3600)}; }

void ScheduleGraphWidget::SetPoints(std::vector<PlotPoint> points) {
  points_ = std::move(points);
  update();
}

void ScheduleGraphWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const PlotScale scale = SchedulePlotScale(points_);
  const std::vector<double> xTicks = Ticks(scale.x);
  const std::vector<double> yTicks = Ticks(scale.y);

  const QFontMetrics fm = painter.fontMetrics();
  const int line = fm.height();
  int yLabelWidth = 0;
  for (double v : yTicks) yLabelWidth = std::max(yLabelWidth, fm.horizontalAdvance(TickText(v)));
  const int xLastHalf = fm.horizontalAdvance(TickText(xTicks.back())) / 2;
  // Margins follow the font. With a line of 16 and labels 40 wide, the left margin is 64 and the
  // bottom one 40; the right one leaves room for half of the last RPM label.
  const QRect plot =
      rect().adjusted(line + 8 + yLabelWidth, line, -(xLastHalf + 6), -(line * 2 + 8));
  if (plot.width() < 20 || plot.height() < 20) return;

  auto x = [&](double v) {
    return plot.left() + plot.width() * (v - scale.x.low) / (scale.x.high - scale.x.low);
  };
  // Pixels count downward, so the value's share of the height is taken off the bottom edge.
  auto y = [&](double v) {
    return plot.bottom() - plot.height() * (v - scale.y.low) / (scale.y.high - scale.y.low);
  };

  painter.setPen(QColor(210, 210, 210));
  for (double v : yTicks) painter.drawLine(QPointF(plot.left(), y(v)), QPointF(plot.right(), y(v)));
  for (double v : xTicks) painter.drawLine(QPointF(x(v), plot.top()), QPointF(x(v), plot.bottom()));
  painter.setPen(Qt::black);
  painter.drawRect(plot);
  for (double v : yTicks) {
    const QString text = TickText(v);
    painter.drawText(
        QPointF(plot.left() - 4 - fm.horizontalAdvance(text), y(v) + fm.ascent() / 2.0), text);
  }
  for (double v : xTicks) {
    const QString text = TickText(v);
    painter.drawText(QPointF(x(v) - fm.horizontalAdvance(text) / 2.0, plot.bottom() + line), text);
  }
  painter.drawText(QRect(plot.left(), plot.bottom() + line + 4, plot.width(), line),
                   Qt::AlignHCenter, xTitle_);
  // The title is drawn in turned coordinates, reading upward; restore() puts the painter back
  // before the curve is drawn.
  painter.save();
  painter.translate(line / 2 + 2, plot.center().y());
  painter.rotate(-90);
  painter.drawText(QRect(-plot.height() / 2, -line / 2, plot.height(), line), Qt::AlignHCenter,
                   yTitle_);
  painter.restore();

  // Tested this late so that an empty schedule still shows its axes, and before front(), which
  // needs a point.
  if (points_.empty()) return;
  QPainterPath path;
  path.moveTo(x(points_.front().x), y(points_.front().y));
  for (const PlotPoint& p : points_) path.lineTo(x(p.x), y(p.y));
  // Two pixels wider than the plot, so a thick line lying on the border is not shaved.
  painter.setClipRect(plot.adjusted(-2, -2, 2, 2));
  painter.setPen(QPen(QColor(0, 0, 200), 2));
  painter.drawPath(path);
}

}  // namespace vm
