#pragma once
// The line graph of the spark curve and nitrous editors: a schedule's
// points joined in order under fixed axis titles, on axes that run in
// whole ticks around the points.
#include <QString>
#include <QWidget>
#include <vector>

#include "editors/schedule_plot.h"

namespace vm {

class ScheduleGraphWidget : public QWidget {
  Q_OBJECT
 public:
  ScheduleGraphWidget(const QString& xTitle, const QString& yTitle, QWidget* parent = nullptr);

  void SetPoints(std::vector<PlotPoint> points);
  const std::vector<PlotPoint>& Points() const { return points_; }

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString xTitle_;
  QString yTitle_;
  std::vector<PlotPoint> points_;
};

}  // namespace vm
