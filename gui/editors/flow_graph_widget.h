#pragma once
// The flow table's graph: flow against valve lift for its eight points,
// with the flow coefficient as a second series on its own axis at the
// right and a small legend naming the two.
#include <QWidget>
#include <array>

#include "editors/flow_table_sheet.h"

namespace vm {

class FlowGraphWidget : public QWidget {
  Q_OBJECT
 public:
  explicit FlowGraphWidget(QWidget* parent = nullptr);

  void SetPoints(const std::array<FlowGraphPoint, kFlowTableRows>& points);
  const std::array<FlowGraphPoint, kFlowTableRows>& Points() const { return points_; }

  QSize sizeHint() const override;
  // Where the plot's frame stands in a font of metrics `fm`: inside the
  // tick labels and the axis titles of both sides.
  QRect PlotRect(const QFontMetrics& fm) const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::array<FlowGraphPoint, kFlowTableRows> points_{};
};

}  // namespace vm
