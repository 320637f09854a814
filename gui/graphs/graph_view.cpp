// The plot and legend widgets with their kept pictures.
#include "graphs/graph_view.h"

#include <QMouseEvent>
#include <QPainter>

#include "graphs/graph_painter.h"
#include "graphs/plot_layout.h"

namespace vm {

GraphPane::GraphPane(const char* name, QWidget* parent) : QWidget(parent) {
  setObjectName(QString::fromLatin1(name));
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::ClickFocus);
}

const QPixmap& GraphPane::Picture() {
  if (picture_.isNull() && width() > 0 && height() > 0) {
    picture_ = QPixmap(size());
    picture_.fill(Qt::black);
    QPainter painter(&picture_);
    PaintInto(painter, QRectF(picture_.rect()));
    ++picturePaints_;
  }
  return picture_;
}

void GraphPane::Renew() {
  picture_ = QPixmap();
  update();
}

void GraphPane::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawPixmap(0, 0, Picture());
  PaintOverlay(painter);
}

void GraphPane::resizeEvent(QResizeEvent*) { picture_ = QPixmap(); }

void GraphView::Show(const GraphPlot* plot, const AxisPlan* plan, int fontIndex) {
  plot_ = plot;
  plan_ = plan;
  fontIndex_ = fontIndex;
  Renew();
}

void GraphView::PaintInto(QPainter& painter, const QRectF& target) {
  if (plot_ && plan_) PaintPlot(painter, target, *plot_, *plan_, fontIndex_);
}

void GraphView::SetCursorLine(std::optional<double> viewX) {
  cursorX_ = viewX;
  update();
}

void GraphView::SetZoomBox(std::optional<QRectF> viewBox) {
  zoomBox_ = viewBox;
  update();
}

QPointF GraphView::ViewPoint(const QPointF& pixel) const {
  return {pixel.x() / std::max(1, width()) * kPlotViewWidth,
          (1 - pixel.y() / std::max(1, height())) * kPlotViewHeight};
}

QPointF GraphView::PixelPoint(const QPointF& view) const {
  return {view.x() / kPlotViewWidth * width(), (1 - view.y() / kPlotViewHeight) * height()};
}

void GraphView::PaintOverlay(QPainter& painter) {
  if (cursorX_) {
    painter.setPen(QPen(GraphColor(13), 1));
    const double x = PixelPoint({*cursorX_, 0}).x();
    painter.drawLine(QPointF(x, PixelPoint({0, kPlotFrameTop}).y()),
                     QPointF(x, PixelPoint({0, kPlotFrameBottom}).y()));
  }
  if (zoomBox_) {
    painter.setPen(QPen(GraphColor(15), 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(
        QRectF(PixelPoint(zoomBox_->topLeft()), PixelPoint(zoomBox_->bottomRight())).normalized());
  }
}

void GraphView::mousePressEvent(QMouseEvent* event) {
  emit pressed(ViewPoint(event->position()), event->button());
}

void GraphView::mouseMoveEvent(QMouseEvent* event) { emit moved(ViewPoint(event->position())); }

void GraphView::mouseReleaseEvent(QMouseEvent* event) {
  emit released(ViewPoint(event->position()));
}

void LegendStrip::mousePressEvent(QMouseEvent* event) {
  const QPointF p = event->position();
  emit pressed(QPointF(p.x() / std::max(1, width()) * kLegendViewWidth,
                       (1 - p.y() / std::max(1, height())) * kLegendViewHeight),
               event->button());
}

void LegendStrip::Show(const LegendDrawing* legend, int fontIndex) {
  legend_ = legend;
  fontIndex_ = fontIndex;
  Renew();
}

void LegendStrip::PaintInto(QPainter& painter, const QRectF& target) {
  if (legend_) PaintLegend(painter, target, *legend_, fontIndex_);
}

}  // namespace vm
