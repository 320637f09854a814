#pragma once
// The plot and the legend strip on the screen. Each paints its graph into
// a picture kept until the graph or the widget's size changes, so that
// what later lies over the plot (cursor, zoom box) is drawn on top of the
// kept picture instead of over the drawing itself.
#include <QPixmap>
#include <QWidget>

#include "graphs/axis_plan.h"
#include "graphs/graph_plot.h"
#include "graphs/legend_layout.h"

class QPainter;

namespace vm {

// A widget showing a kept picture that a subclass paints.
class GraphPane : public QWidget {
  Q_OBJECT
 public:
  explicit GraphPane(const char* name, QWidget* parent = nullptr);

  // The picture as it is now, at the widget's size.
  const QPixmap& Picture();

 protected:
  // Paints the whole picture into `target`.
  virtual void PaintInto(QPainter& painter, const QRectF& target) = 0;
  // The picture is painted again before it is next shown.
  void Renew();
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QPixmap picture_;
};

class GraphView : public GraphPane {
  Q_OBJECT
 public:
  explicit GraphView(QWidget* parent = nullptr) : GraphPane("Graph1", parent) {}
  // Shows `plot` drawn by `plan`; both must outlive the view.
  void Show(const GraphPlot* plot, const AxisPlan* plan, int fontIndex);

 protected:
  void PaintInto(QPainter& painter, const QRectF& target) override;

 private:
  const GraphPlot* plot_ = nullptr;
  const AxisPlan* plan_ = nullptr;
  int fontIndex_ = 0;
};

class LegendStrip : public GraphPane {
  Q_OBJECT
 public:
  explicit LegendStrip(QWidget* parent = nullptr) : GraphPane("Graph2", parent) {}
  // Shows `legend`, which must outlive the strip.
  void Show(const LegendDrawing* legend, int fontIndex);

 protected:
  void PaintInto(QPainter& painter, const QRectF& target) override;

 private:
  const LegendDrawing* legend_ = nullptr;
  int fontIndex_ = 0;
};

}  // namespace vm
