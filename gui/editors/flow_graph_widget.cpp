#include "editors/flow_graph_widget.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "platform/twips.h"

namespace vm {

namespace {

// The smallest of 1, 2 or 5 times a power of ten at or above `value`.
double NiceTop(double value) {
  if (value <= 0) return 1;
  const double power = std::pow(10.0, std::floor(std::log10(value)));
  for (double step : {1.0, 2.0, 5.0, 10.0}) {
    if (value <= step * power) return step * power;
  }
  return 10 * power;
}

QString AxisNumber(double value) { return QString::number(value, 'g', 4); }

}  // namespace

FlowGraphWidget::FlowGraphWidget(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("Graph1"));
  setMinimumSize(TwipsX(3200), TwipsY(2800));
  setAutoFillBackground(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, Qt::white);
  setPalette(palette);
}

QSize FlowGraphWidget::sizeHint() const { return {TwipsX(3600), TwipsY(3200)}; }

void FlowGraphWidget::SetPoints(const std::array<FlowGraphPoint, kFlowTableRows>& points) {
  points_ = points;
  update();
}

void FlowGraphWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QFontMetrics fm = painter.fontMetrics();
  const int line = fm.height();
  const QRect plot =
      rect().adjusted(fm.horizontalAdvance(QStringLiteral("0000")) + line + 6, line * 2 + 6,
                      -(fm.horizontalAdvance(QStringLiteral("0.00")) + line + 6), -(line * 2 + 8));
  if (plot.width() < 20 || plot.height() < 20) return;

  double maxLift = 0, maxFlow = 0, maxCoef = 0;
  for (const FlowGraphPoint& p : points_) {
    maxLift = std::max(maxLift, p.lift);
    maxFlow = std::max(maxFlow, p.flow);
    maxCoef = std::max(maxCoef, p.coef);
  }
  const double liftTop = NiceTop(maxLift);
  const double flowTop = NiceTop(maxFlow);
  const double coefTop = NiceTop(std::max(maxCoef, 0.5));
  auto x = [&](double lift) { return plot.left() + plot.width() * lift / liftTop; };
  auto y = [&](double value, double top) { return plot.bottom() - plot.height() * value / top; };

  painter.setPen(QColor(200, 200, 200));
  for (int k = 1; k < 5; ++k) {
    const int gy = plot.bottom() - plot.height() * k / 5;
    painter.drawLine(plot.left(), gy, plot.right(), gy);
  }
  painter.setPen(Qt::black);
  painter.drawRect(plot);
  for (int k = 0; k <= 5; ++k) {
    const int gy = plot.bottom() - plot.height() * k / 5;
    const QString flow = AxisNumber(flowTop * k / 5);
    painter.drawText(plot.left() - 4 - fm.horizontalAdvance(flow), gy + fm.ascent() / 2, flow);
    painter.drawText(plot.right() + 4, gy + fm.ascent() / 2, AxisNumber(coefTop * k / 5));
    const int gx = plot.left() + plot.width() * k / 5;
    const QString lift = AxisNumber(liftTop * k / 5);
    painter.drawText(gx - fm.horizontalAdvance(lift) / 2, plot.bottom() + line, lift);
  }
  painter.drawText(QRect(plot.left(), plot.bottom() + line + 2, plot.width(), line),
                   Qt::AlignHCenter, QStringLiteral("Valve Lift, inches"));
  painter.save();
  painter.translate(line / 2 + 2, plot.center().y());
  painter.rotate(-90);
  painter.drawText(QRect(-plot.height() / 2, -line / 2, plot.height(), line), Qt::AlignHCenter,
                   QStringLiteral("Flow, CFM"));
  painter.restore();
  painter.save();
  painter.translate(width() - line / 2 - 2, plot.center().y());
  painter.rotate(90);
  painter.drawText(QRect(-plot.height() / 2, -line / 2, plot.height(), line), Qt::AlignHCenter,
                   QStringLiteral("Flow Coef"));
  painter.restore();

  // Legend above the plot: a short stroke of each series' colour.
  const QColor flowColor(0, 0, 200);
  const QColor coefColor(200, 0, 0);
  const int ly = line + 2;
  int lx = plot.left();
  for (const auto& [color, name] : {std::pair{flowColor, QStringLiteral("Flow, CFM")},
                                    std::pair{coefColor, QStringLiteral("Flow Coef")}}) {
    painter.setPen(QPen(color, 2));
    painter.drawLine(lx, ly - fm.ascent() / 3, lx + 20, ly - fm.ascent() / 3);
    painter.setPen(Qt::black);
    painter.drawText(lx + 24, ly, name);
    lx += 24 + fm.horizontalAdvance(name) + line;
  }

  auto series = [&](auto value, double top, const QColor& color) {
    QPainterPath path;
    bool first = true;
    for (const FlowGraphPoint& p : points_) {
      const QPointF at(x(p.lift), y(value(p), top));
      if (first) {
        path.moveTo(at);
      } else {
        path.lineTo(at);
      }
      first = false;
    }
    painter.setPen(QPen(color, 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
    painter.setBrush(color);
    for (const FlowGraphPoint& p : points_) {
      painter.drawEllipse(QPointF(x(p.lift), y(value(p), top)), 2.5, 2.5);
    }
  };
  series([](const FlowGraphPoint& p) { return p.flow; }, flowTop, flowColor);
  series([](const FlowGraphPoint& p) { return p.coef; }, coefTop, coefColor);
}

}  // namespace vm
