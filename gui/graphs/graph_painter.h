#pragma once
// Drawing of a graph: the plot (background, grid, frame, tick labels, the
// value-axis title and the sets in their graph type) and the legend strip,
// each into any rectangle of any QPainter, from the plans made in core.
// The plot's view is 1000 x 1000 units and the legend's 280 x 1000, y up;
// font sizes are view units too, so screen, image and print look alike.
#include <QColor>
#include <QFont>
#include <QRectF>
#include <string_view>

#include "graphs/axis_plan.h"
#include "graphs/graph_plot.h"
#include "graphs/legend_layout.h"

class QPainter;

namespace vm {

QColor GraphColor(int number);

// Label font `index` 0..5 (default sans, serif, sans, fixed pitch,
// cursive, fantasy) at font size `size`, measured in view units.
QFont GraphFont(int index, double size);

// Legend widths measured with the label font, in legend view units.
class QtLegendMeasure : public LegendTextMeasure {
 public:
  explicit QtLegendMeasure(int fontIndex) : fontIndex_(fontIndex) {}
  double Width(std::string_view text, double fontSize) const override;

 private:
  int fontIndex_;
};

void PaintPlot(QPainter& painter, const QRectF& target, const GraphPlot& plot, const AxisPlan& plan,
               int fontIndex);

// A legend that is not `opaque` leaves its background as it is: on the
// printed page it overlaps the plot's right edge.
void PaintLegend(QPainter& painter, const QRectF& target, const LegendDrawing& legend,
                 int fontIndex, bool opaque = true);

}  // namespace vm
