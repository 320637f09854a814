/*
 * Paints two curves over one lift axis, each scaled to its own vertical axis. SetPoints copies the
 * points and asks for a repaint; paintEvent then works out the scale and the plot rectangle again
 * from the points and the painter's font, so no layout is stored between paints. PlotRect measures
 * the same tick labels paintEvent writes, so a change to their text or number has to be made in
 * both. The curves are drawn last and lie over the grid.
 */
#include "editors/flow_graph_widget.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "platform/twips.h"

namespace vm {

namespace {

// Four significant digits: 0.125 stays "0.125", while 12000 turns into "1.2e+04".
QString AxisNumber(double value) { return QString::number(value, 'g', 4); }

}  // namespace

FlowGraphWidget::FlowGraphWidget(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("Graph1"));
  setMinimumSize(TwipsX(3200), TwipsY(2800));
  // Qt fills the widget with the palette's Window colour before paintEvent, which therefore never
  // clears the background itself.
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

QRect FlowGraphWidget::PlotRect(const QFontMetrics& fm) const {
  // Each side keeps room for its widest tick label and, beyond it, the
  // axis title set on its side.
  const FlowGraphScale scale = ScaleFlowGraph(points_);
  int flowLabels = 0;
  int coefLabels = 0;
  for (int k = 0; k <= kFlowGraphDivisions; ++k) {
    flowLabels = std::max(
        flowLabels, fm.horizontalAdvance(AxisNumber(scale.flowTop * k / kFlowGraphDivisions)));
    coefLabels = std::max(
        coefLabels, fm.horizontalAdvance(AxisNumber(scale.coefTop * k / kFlowGraphDivisions)));
  }
  const int line = fm.height();
  // With a line height of 16 and widest labels of 24 and 30 pixels, the margins are 50 left, 56
  // right, 38 above and 40 below.
  return rect().adjusted(flowLabels + line + 10, line * 2 + 6, -(coefLabels + line + 10),
                         -(line * 2 + 8));
}

void FlowGraphWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QFontMetrics fm = painter.fontMetrics();
  const int line = fm.height();
  const QRect plot = PlotRect(fm);
  // The margins can use up a small widget; below 20 pixels either way only the background shows.
  if (plot.width() < 20 || plot.height() < 20) return;

  const FlowGraphScale scale = ScaleFlowGraph(points_);
  const double liftTop = scale.liftTop;
  const double flowTop = scale.flowTop;
  const double coefTop = scale.coefTop;
  constexpr int n = kFlowGraphDivisions;
  auto x = [&](double lift) { return plot.left() + plot.width() * lift / liftTop; };
  // Screen y grows downwards, so values are taken off the bottom: with bottom 240, height 200 and
  // top 300, a value of 150 lands at 140.
  auto y = [&](double value, double top) { return plot.bottom() - plot.height() * value / top; };

  painter.setPen(QColor(200, 200, 200));
  for (int k = 1; k < n; ++k) {
    // Multiplied before dividing, since k / n in integers would be 0 for every line here.
    const int gy = plot.bottom() - plot.height() * k / n;
    painter.drawLine(plot.left(), gy, plot.right(), gy);
  }
  painter.setPen(Qt::black);
  painter.drawRect(plot);
  for (int k = 0; k <= n; ++k) {
    const int gy = plot.bottom() - plot.height() * k / n;
    const QString flow = AxisNumber(flowTop * k / n);
    // drawText takes the baseline, so half the ascent moves the number down to centre it on its
    // grid line.
    painter.drawText(plot.left() - 4 - fm.horizontalAdvance(flow), gy + fm.ascent() / 2, flow);
    painter.drawText(plot.right() + 4, gy + fm.ascent() / 2, AxisNumber(coefTop * k / n));
    const int gx = plot.left() + plot.width() * k / n;
    const QString lift = AxisNumber(liftTop * k / n);
    painter.drawText(gx - fm.horizontalAdvance(lift) / 2, plot.bottom() + line, lift);
  }
  painter.drawText(QRect(plot.left(), plot.bottom() + line + 2, plot.width(), line),
                   Qt::AlignHCenter, QStringLiteral("Valve Lift, inches"));
  painter.save();
  // The origin moves to the title's centre before the turn, so the rectangle is laid out around
  // 0,0 and its width runs along the plot's height.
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
    // Points are joined in array order, without sorting by lift.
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
    // drawPath also fills with the current brush, and the second series would otherwise inherit
    // the one left from the first series' dots.
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
    painter.setBrush(color);
    for (const FlowGraphPoint& p : points_) {
      painter.drawEllipse(QPointF(x(p.lift), y(value(p), top)), 2.5, 2.5);
    }
  };
  // Each series must be paired with the top of its own axis; the coefficient comes second and
  // covers the flow where they cross.
  series([](const FlowGraphPoint& p) { return p.flow; }, flowTop, flowColor);
  series([](const FlowGraphPoint& p) { return p.coef; }, coefTop, coefColor);
}

}  // namespace vm
