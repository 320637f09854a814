#pragma once
// The plot and the legend strip as pictures the printed page places: each
// paints the graph's own drawing into its rectangle of the page, as
// vectors, with the cursor line over the plot while the cursor is on.
#include <optional>

#include "graphs/axis_plan.h"
#include "graphs/graph_plot.h"
#include "graphs/legend_layout.h"
#include "printouts/painter_canvas.h"

namespace vm {

struct Preferences;

class PlotPicture : public PainterPicture {
 public:
  // `plot` and `plan` outlive the picture; `cursorViewX` is the cursor's
  // plot view X, or none.
  PlotPicture(const GraphPlot& plot, const AxisPlan& plan, int fontIndex,
              std::optional<double> cursorViewX)
      : plot_(plot), plan_(plan), fontIndex_(fontIndex), cursorViewX_(cursorViewX) {}
  std::string Name() const override { return "plot"; }
  void Paint(QPainter& painter, const QRectF& target) const override;

 private:
  const GraphPlot& plot_;
  const AxisPlan& plan_;
  int fontIndex_;
  std::optional<double> cursorViewX_;
};

class LegendPicture : public PainterPicture {
 public:
  LegendPicture(const LegendDrawing& legend, int fontIndex)
      : legend_(legend), fontIndex_(fontIndex) {}
  std::string Name() const override { return "legend"; }
  void Paint(QPainter& painter, const QRectF& target) const override;

 private:
  const LegendDrawing& legend_;
  int fontIndex_;
};

// The graph's points with the line colours of a print: those of a white
// background, or all black for a black and white print.
GraphPlot PrintColors(const GraphPlot& shown, bool blackWhite, const Preferences& prefs);

// A legend for a black and white print: every name, frame and sample black.
void MakeLegendBlack(LegendDrawing& legend);

}  // namespace vm
