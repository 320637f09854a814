#pragma once
// The plot and the legend strip on the screen. Each paints its graph into
// a picture kept until the graph or the widget's size changes, so that
// what later lies over the plot (cursor, zoom box) is drawn on top of the
// kept picture instead of over the drawing itself.
#include <QAccessible>
#include <QPixmap>
#include <QWidget>
#include <optional>
#include <vector>

#include "graphs/axis_plan.h"
#include "graphs/graph_plot.h"
#include "graphs/legend_layout.h"
#include "graphs/legend_rows.h"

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

// The legend strip is a list the keyboard reaches by Tab: the arrows step
// over its rows, a letter goes to the next row whose name begins with it,
// Space (or the menu key, or Shift+F10) asks to hide or show
// the line of the row it stands on, as a right click does, and Enter asks
// to make it flash, as a left click does. A screen reader hears each row by
// its line's name and whether the line is hidden (legend_accessible.h).
class LegendStrip : public GraphPane {
  Q_OBJECT
 public:
  explicit LegendStrip(QWidget* parent = nullptr);
  // Shows `legend`, which must outlive the strip, with its rows as the
  // keyboard and a screen reader meet them.
  void Show(const LegendDrawing* legend, int fontIndex, std::vector<LegendRowView> rows);

  const std::vector<LegendRowView>& Rows() const { return rows_; }
  // The row the keyboard stands on, from 1; 0 before the strip has a row.
  int CurrentRow() const { return current_; }
  // Row n's place in the strip, pixels; empty for no such row.
  QRect RowRect(int row) const;

 signals:
  // A mouse press on the strip, in its view units (y up).
  void pressed(QPointF view, Qt::MouseButton button);
  // A key asks to hide or show line `row`, or to make it flash.
  void hideOrShowAsked(int row);
  void flashAsked(int row);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void PaintInto(QPainter& painter, const QRectF& target) override;
  void PaintOverlay(QPainter& painter) override;

 private:
  // The keyboard goes to row `row`; a screen reader is told.
  void MoveTo(int row);
  // Tells a screen reader of `change` to row `row`.
  void TellRow(QAccessible::Event change, int row);

  const LegendDrawing* legend_ = nullptr;
  int fontIndex_ = 0;
  std::vector<LegendRowView> rows_;
  int current_ = 0;
};

}  // namespace vm
