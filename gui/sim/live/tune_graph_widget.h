#pragma once
// One graph of the tuning window: a white picture in crank-angle user
// coordinates that keeps what is drawn on it, traces of all the cycles of
// an RPM point accumulating until the next layout, with its legend.
#include <QImage>
#include <QString>
#include <QWidget>
#include <vector>

#include "sim/live/tuning_drawing.h"

namespace vm {

class TuneGraphWidget : public QWidget {
  Q_OBJECT

 public:
  struct LegendEntry {
    QString text;
    TuneColor color;
    bool dotted;
  };
  TuneGraphWidget(std::vector<LegendEntry> legend, QWidget* parent = nullptr);

  // Clears the picture and sets its user coordinates.
  void Clear(const UserScale& scale);
  void Draw(const DrawLine& line);
  const UserScale& Scale() const { return scale_; }
  // The picture as drawn, for tests and printing.
  const QImage& Picture() const { return picture_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void DrawLegend(QPainter& painter);

  std::vector<LegendEntry> legend_;
  UserScale scale_;
  QImage picture_;
};

}  // namespace vm
