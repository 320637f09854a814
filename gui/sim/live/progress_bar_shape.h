#pragma once
// A bar of the progress window: an unfilled outline and, over it, a solid
// green bar whose width in twips says how far the work has come.
#include <QWidget>

namespace vm {

class ProgressBarShape : public QWidget {
  Q_OBJECT

 public:
  explicit ProgressBarShape(QWidget* parent = nullptr);
  void SetBarTwips(double twips);
  // The bar's width on screen, cut at the outline's edge.
  int BarPixels() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  double twips_ = 0;
};

}  // namespace vm
