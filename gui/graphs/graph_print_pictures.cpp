// The printed graph's pictures; see graph_print_pictures.h.
#include "graphs/graph_print_pictures.h"

#include <QPainter>

#include "graphs/graph_colors.h"
#include "graphs/graph_painter.h"
#include "graphs/plot_layout.h"

namespace vm {

namespace {
constexpr int kWhite = 15;
constexpr int kCursorColor = 13;
}  // namespace

void PlotPicture::Paint(QPainter& painter, const QRectF& target) const {
  PaintPlot(painter, target, plot_, plan_, fontIndex_);
  if (!cursorViewX_) return;
  // Turns the view's y-up units into the page's y-down ones: a viewY of 0 lands on the bottom edge
  // of `target`, one of kPlotViewHeight on its top.
  const auto at = [&target](double viewX, double viewY) {
    return QPointF(target.left() + viewX / kPlotViewWidth * target.width(),
                   target.top() + (1 - viewY / kPlotViewHeight) * target.height());
  };
  // A pen of width 0 is cosmetic in Qt: it stays one device pixel wide whatever scale the painter
  // has.
  painter.setPen(QPen(GraphColor(kCursorColor), 0));
  painter.drawLine(at(*cursorViewX_, kPlotFrameBottom), at(*cursorViewX_, kPlotFrameTop));
}

void LegendPicture::Paint(QPainter& painter, const QRectF& target) const {
  // The page is white already; the plot's last tick label shows through.
  PaintLegend(painter, target, legend_, fontIndex_, false);
}

// Recolours a copy, so the plot on the screen keeps its colours. Set 0 takes line colour number 1,
// set 1 number 2 and so on.
GraphPlot PrintColors(const GraphPlot& shown, bool blackWhite, const Preferences& prefs) {
  GraphPlot print = shown;
  for (std::size_t i = 0; i < print.sets.size(); ++i)
    print.sets[i].color = blackWhite ? 0 : SetLineColor(kWhite, static_cast<int>(i) + 1, prefs);
  return print;
}

void MakeLegendBlack(LegendDrawing& legend) {
  for (LegendItem& item : legend.items) item.color = 0;
}

}  // namespace vm
