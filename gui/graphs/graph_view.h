#pragma once
// The plot and the legend strip on the screen. Each paints its graph into
// a picture kept until the graph or the widget's size changes, so that
// what later lies over the plot (cursor, zoom box) is drawn on top of the
// kept picture instead of over the drawing itself.
#include <QPixmap>
#include <QWidget>
#include <optional>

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
  // How many times the kept picture has been painted.
  int PicturePaints() const { return picturePaints_; }

 protected:
  // Paints the whole picture into `target`.
  virtual void PaintInto(QPainter& painter, const QRectF& target) = 0;
  // Paints what lies over the kept picture; nothing by default.
  virtual void PaintOverlay(QPainter&) {}
  // The picture is painted again before it is next shown.
  void Renew();
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QPixmap picture_;
  int picturePaints_ = 0;
};

class GraphView : public GraphPane {
  Q_OBJECT
 public:
  explicit GraphView(QWidget* parent = nullptr) : GraphPane("Graph1", parent) {}
  // Shows `plot` drawn by `plan`; both must outlive the view.
  void Show(const GraphPlot* plot, const AxisPlan* plan, int fontIndex);
  // The cursor line at a view X (0..1000), or none; the zoom box between
  // two corners in view units, or none. Both lie over the kept picture.
  void SetCursorLine(std::optional<double> viewX);
  std::optional<double> CursorLine() const { return cursorX_; }
  void SetZoomBox(std::optional<QRectF> viewBox);
  // Widget pixels to plot view units (y up) and back.
  QPointF ViewPoint(const QPointF& pixel) const;
  QPointF PixelPoint(const QPointF& view) const;

 signals:
  // Mouse presses, moves and releases on the plot, in view units.
  void pressed(QPointF view, Qt::MouseButton button);
  void moved(QPointF view);
  void released(QPointF view);

 protected:
  void PaintInto(QPainter& painter, const QRectF& target) override;
  void PaintOverlay(QPainter& painter) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  const GraphPlot* plot_ = nullptr;
  const AxisPlan* plan_ = nullptr;
  int fontIndex_ = 0;
  std::optional<double> cursorX_;
  std::optional<QRectF> zoomBox_;
};

class LegendStrip : public GraphPane {
  Q_OBJECT
 public:
  explicit LegendStrip(QWidget* parent = nullptr) : GraphPane("Graph2", parent) {}
  // Shows `legend`, which must outlive the strip.
  void Show(const LegendDrawing* legend, int fontIndex);

 signals:
  // A mouse press on the strip, in its view units (y up).
  void pressed(QPointF view, Qt::MouseButton button);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void PaintInto(QPainter& painter, const QRectF& target) override;

 private:
  const LegendDrawing* legend_ = nullptr;
  int fontIndex_ = 0;
};

}  // namespace vm
