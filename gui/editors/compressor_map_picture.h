#pragma once
// The compressor map chart as a widget: the drawing of the map window's
// grid painted once into an image that the widget shows, so a run can put
// its operating points on it one dot at a time without redrawing the
// chart. Installed as the run's map view while the map window shows it.
#include <QImage>
#include <QWidget>

#include "editors/compressor_map_drawing.h"
#include "graphs/graph_state.h"
#include "sim/models/induction/compressor_map.h"

namespace vm {

class CompressorMapPicture : public QWidget, public CompressorMapView {
  Q_OBJECT
 public:
  // The picture's design size in twips.
  static constexpr int kWidthTwips = 3615;
  static constexpr int kHeightTwips = 3495;

  // A drawing sets the graph screen's view in `graphs`, which outlives the
  // picture.
  explicit CompressorMapPicture(GraphState& graphs, QWidget* parent = nullptr);

  // Draws `grid` in `mode` (kMapEfficiencyMode or kMapSpeedMode), clearing
  // every dot marked so far.
  void Draw(const MapGrid& grid, int mode);
  const CompressorMapDrawing& Drawing() const { return drawing_; }
  const QImage& Image() const { return image_; }
  // The pixel of the image at (x, y) twips of the picture.
  QPoint PixelOf(double x, double y) const;

  // One dot at the operating point; nothing when the map gives no scale.
  void MarkOperatingPoint(double PressureRatio, double Cfm) override;

  QSize sizeHint() const override;

 signals:
  // The caption above the chart for the point just marked.
  void pointMarked(const QString& caption);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  GraphState& graphs_;
  MapGrid grid_;
  CompressorMapDrawing drawing_;
  QImage image_;
};

}  // namespace vm
