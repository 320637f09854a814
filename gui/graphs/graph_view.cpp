// The plot and legend widgets with their kept pictures.
#include "graphs/graph_view.h"

#include <QPainter>

#include "graphs/graph_painter.h"

namespace vm {

GraphPane::GraphPane(const char* name, QWidget* parent) : QWidget(parent) {
  setObjectName(QString::fromLatin1(name));
  setAttribute(Qt::WA_OpaquePaintEvent);
}

const QPixmap& GraphPane::Picture() {
  if (picture_.isNull() && width() > 0 && height() > 0) {
    picture_ = QPixmap(size());
    picture_.fill(Qt::black);
    QPainter painter(&picture_);
    PaintInto(painter, QRectF(picture_.rect()));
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

void LegendStrip::Show(const LegendDrawing* legend, int fontIndex) {
  legend_ = legend;
  fontIndex_ = fontIndex;
  Renew();
}

void LegendStrip::PaintInto(QPainter& painter, const QRectF& target) {
  if (legend_) PaintLegend(painter, target, *legend_, fontIndex_);
}

}  // namespace vm
