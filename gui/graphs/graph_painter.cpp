// The plot and the legend painted from their plans.
#include "graphs/graph_painter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>
#include <array>
#include <cmath>

#include "graphs/graph_colors.h"
#include "graphs/plot_layout.h"
#include "graphs/shift_zoom.h"
#include "platform/number_forms.h"
#include "platform/qt_text.h"
#include "results/not_physical_marks.h"

namespace vm {
namespace {

// A font size of 100 is a text of 22 view units, a little under a legend
// row: the one place font sizes become view units.
constexpr double kFontSizeToView = 0.22;
// Thin lines and each unit of line thickness, in view units.
constexpr double kThinLineWidth = 2;
constexpr double kThicknessUnit = 1.5;
constexpr double kTapeWidth = 14;
// Depth of the 3-D areas: all sets together, and at most one set's share.
constexpr double kTotalDepth = 120;
constexpr double kMaxDepthStep = 40;

constexpr std::array<Qt::PenStyle, 5> kDashes = {Qt::SolidLine, Qt::DashLine, Qt::DotLine,
                                                 Qt::DashDotLine, Qt::DashDotDotLine};

// View units of one view (width x height, y up) onto a target rectangle.
class ViewMap {
 public:
  ViewMap(const QRectF& target, double width, double height)
      : target_(target),
        sx_(target.width() / width),
        sy_(target.height() / height),
        height_(height) {}
  QPointF operator()(double x, double y) const {
    return {target_.left() + x * sx_, target_.top() + (height_ - y) * sy_};
  }
  double Length(double units) const { return units * std::min(sx_, sy_); }

  // Writes `text` with its base line at (x, y), scaled with the view.
  void Text(QPainter& p, double x, double y, const QString& text, const QFont& font,
            Qt::Alignment align = Qt::AlignLeft) const {
    p.save();
    p.translate((*this)(x, y));
    p.scale(sx_, sy_);
    p.setFont(font);
    const double w = QFontMetricsF(font).horizontalAdvance(text);
    double dx = 0;
    if (align & Qt::AlignRight) dx = -w;
    if (align & Qt::AlignHCenter) dx = -w / 2;
    p.drawText(QPointF(dx, 0), text);
    p.restore();
  }

 private:
  QRectF target_;
  double sx_, sy_, height_;
};

QPen LinePen(const QColor& color, double width, int pattern) {
  QPen pen(color, width);
  pen.setStyle(kDashes[static_cast<std::size_t>(std::clamp(pattern, 0, 4))]);
  pen.setCapStyle(Qt::FlatCap);
  pen.setJoinStyle(Qt::BevelJoin);
  return pen;
}

// A point is drawn when it is real and a number.
bool Drawn(const GraphPoint& p) {
  return !p.missing && std::isfinite(p.value) && std::isfinite(p.x);
}

// Runs of real points of one set, in view units; missing points break a run.
std::vector<QPolygonF> Runs(const GraphSet& set, const PlotLayout& layout, double dx = 0,
                            double dy = 0) {
  std::vector<QPolygonF> runs(1);
  for (const GraphPoint& p : set.points) {
    if (!Drawn(p)) {
      if (!runs.back().isEmpty()) runs.emplace_back();
      continue;
    }
    runs.back() << QPointF(layout.ViewX(p.x) + dx, layout.ViewY(p.value) + dy);
  }
  if (runs.back().isEmpty()) runs.pop_back();
  return runs;
}

QPolygonF Mapped(const ViewMap& map, const QPolygonF& view) {
  QPolygonF out;
  out.reserve(view.size());
  for (const QPointF& p : view) out << map(p.x(), p.y());
  return out;
}

void PaintGrid(QPainter& p, const ViewMap& map, const AxisPlan& plan, const PlotLayout& layout) {
  if (plan.grid == GridStyle::None) return;
  // A fine grid splits each division by what suits its step; a step it
  // can not split leaves the major lines alone.
  const auto perDivision = [&plan](double step, int divisions) {
    if (plan.grid != GridStyle::Fine) return 1;
    return std::max(1, FineGridMinorDivisions(step, divisions));
  };
  QPen pen(GraphColor(plan.textColor == 15 ? 8 : 7), 0, Qt::DotLine);
  p.setPen(pen);
  const int xs = layout.xDivisions * perDivision(plan.x.step, layout.xDivisions);
  const int vs = layout.valueDivisions * perDivision(plan.value.step, layout.valueDivisions);
  for (int k = 1; k < xs; ++k) {
    const double x = kPlotFrameLeft + layout.plotWidth * k / xs;
    p.drawLine(map(x, kPlotFrameBottom), map(x, kPlotFrameTop));
  }
  for (int k = 1; k < vs; ++k) {
    const double y = kPlotFrameBottom + layout.plotHeight * k / vs;
    p.drawLine(map(kPlotFrameLeft, y), map(kPlotFrameRight, y));
  }
}

void PaintTicks(QPainter& p, const ViewMap& map, const AxisPlan& plan, const PlotLayout& layout,
                int fontIndex) {
  const QColor text = GraphColor(plan.textColor);
  const QFont font = GraphFont(fontIndex, 100);
  p.setPen(QPen(text, 0));
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRectF(map(kPlotFrameLeft, kPlotFrameTop), map(kPlotFrameRight, kPlotFrameBottom)));
  const double tick = 10;
  for (int k = 0; k <= layout.valueDivisions; ++k) {
    const double v = plan.value.min + k * plan.value.step;
    const double y = layout.ViewY(v);
    p.drawLine(map(kPlotFrameLeft, y), map(kPlotFrameLeft + tick, y));
    map.Text(p, kPlotFrameLeft - 8, y - 8, ToQ(FormatMask(v, plan.value.format)), font,
             Qt::AlignRight);
  }
  for (int k = 0; k <= layout.xDivisions; ++k) {
    const double v = plan.x.min + k * plan.x.step;
    const double x = layout.ViewX(v);
    p.drawLine(map(x, kPlotFrameBottom), map(x, kPlotFrameBottom + tick));
    const std::string label = k < static_cast<int>(plan.x.tickLabels.size())
                                  ? plan.x.tickLabels[static_cast<std::size_t>(k)]
                                  : FormatMask(v, plan.x.format);
    map.Text(p, x, kPlotFrameBottom - 40, ToQ(label), font, Qt::AlignHCenter);
  }
  map.Text(p, kAxisTitleX, kAxisTitleY, ToQ(plan.title), GraphFont(fontIndex, plan.titleSize));
}

void PaintLines(QPainter& p, const ViewMap& map, const GraphPlot& plot, const AxisPlan& plan,
                const PlotLayout& layout) {
  for (std::size_t m = 0; m < plot.sets.size(); ++m) {
    const int pattern = m < plan.setPatterns.size() ? plan.setPatterns[m] : 0;
    double width = kThinLineWidth;
    int dash = 0;
    if (plan.type == GraphType::ThickLines) width = kThicknessUnit * std::max(pattern, 2);
    if (plan.type == GraphType::Lines && plan.dashed) dash = pattern;
    QPen pen = LinePen(GraphColor(plot.sets[m].color), map.Length(width), dash);
    // Solid lines go as separate segments with square ends, which meet
    // without the cost of joining them; a dash pattern runs on along the
    // whole line.
    if (dash == 0) pen.setCapStyle(Qt::SquareCap);
    p.setPen(pen);
    for (const QPolygonF& run : Runs(plot.sets[m], layout)) {
      const QPolygonF mapped = Mapped(map, run);
      if (mapped.size() == 1) {
        p.drawPoint(mapped[0]);
      } else if (dash != 0) {
        p.drawPolyline(mapped);
      }
    }
    if (dash != 0) continue;
    // A segment to or from a figure that is not physical is dotted, never
    // drawn as the results' solid line.
    QList<QLineF> sound, marked;
    const std::vector<GraphPoint>& points = plot.sets[m].points;
    for (std::size_t i = 1; i < points.size(); ++i) {
      const GraphPoint &a = points[i - 1], &b = points[i];
      if (!Drawn(a) || !Drawn(b)) continue;
      const QLineF segment(map(layout.ViewX(a.x), layout.ViewY(a.value)),
                           map(layout.ViewX(b.x), layout.ViewY(b.value)));
      (a.notPhysical || b.notPhysical ? marked : sound).append(segment);
    }
    p.drawLines(sound);
    QPen dotted = pen;
    dotted.setStyle(Qt::DotLine);
    dotted.setCapStyle(Qt::FlatCap);
    p.setPen(dotted);
    p.drawLines(marked);
  }
}

// Each drawn point whose figure is not physical gets a cross in a ring in
// its line's colour, over whatever graph type drew it, and the plot says
// what the cross means in its top left corner: seen at once, on the screen
// and on paper, and never by colour alone.
void PaintNotPhysicalPoints(QPainter& p, const ViewMap& map, const GraphPlot& plot,
                            const AxisPlan& plan, const PlotLayout& layout, int fontIndex) {
  constexpr double kHalf = 9;  // view units
  bool any = false;
  for (const GraphSet& set : plot.sets) {
    QPen pen(GraphColor(set.color), map.Length(2.5));
    pen.setCapStyle(Qt::FlatCap);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    for (const GraphPoint& pt : set.points) {
      if (!Drawn(pt) || !pt.notPhysical) continue;
      any = true;
      // Whole also at the frame's edge, where a point of the axes' ends
      // stands; none outside the frame, where a zoom leaves a point.
      const double x = layout.ViewX(pt.x), y = layout.ViewY(pt.value);
      if (x < kPlotFrameLeft - 0.5 || x > kPlotFrameRight + 0.5 || y < kPlotFrameBottom - 0.5 ||
          y > kPlotFrameTop + 0.5)
        continue;
      p.drawLine(map(x - kHalf, y - kHalf), map(x + kHalf, y + kHalf));
      p.drawLine(map(x - kHalf, y + kHalf), map(x + kHalf, y - kHalf));
      p.drawEllipse(map(x, y), map.Length(kHalf * 1.5), map.Length(kHalf * 1.5));
    }
  }
  if (!any) return;
  const QFont font = GraphFont(fontIndex, 80);
  const QString caption = ToQ(NotPhysicalGraphCaption());
  const double width = QFontMetricsF(font).horizontalAdvance(caption);
  const double left = kPlotFrameLeft + 8, base = kPlotFrameTop - 28;
  p.fillRect(QRectF(map(left - 4, base + 22), map(left + width + 4, base - 8)),
             GraphColor(plan.backColor));
  p.setPen(GraphColor(plan.textColor));
  map.Text(p, left, base, caption, font);
}

QPolygonF AreaUnder(const QPolygonF& run, double baseY) {
  QPolygonF area = run;
  area << QPointF(run.back().x(), baseY) << QPointF(run.front().x(), baseY);
  return area;
}

void PaintAreas(QPainter& p, const ViewMap& map, const GraphPlot& plot, const PlotLayout& layout,
                bool oblique) {
  // 3-D areas stand one behind the other, each set further up and to the
  // right by its depth.
  const std::size_t sets = plot.sets.size();
  const double depth =
      oblique && sets > 0 ? std::min(kMaxDepthStep, kTotalDepth / static_cast<double>(sets)) : 0;
  const auto offset = [depth](std::size_t i) { return depth * static_cast<double>(i); };
  // Drawn last to first, so the first set stands in front.
  for (std::size_t i = sets; i-- > 0;) {
    const QColor color = GraphColor(plot.sets[i].color);
    p.setPen(QPen(color.darker(150), map.Length(1)));
    p.setBrush(color);
    for (const QPolygonF& run : Runs(plot.sets[i], layout, offset(i), offset(i)))
      p.drawPolygon(Mapped(map, AreaUnder(run, layout.xAxisY + offset(i))));
  }
  if (!oblique) return;
  // The line along the top of each set stays in sight, also where the sets
  // in front of it stand higher.
  for (std::size_t i = sets; i-- > 0;) {
    p.setPen(LinePen(GraphColor(plot.sets[i].color), map.Length(kThinLineWidth), 0));
    p.setBrush(Qt::NoBrush);
    for (const QPolygonF& run : Runs(plot.sets[i], layout, offset(i), offset(i)))
      p.drawPolyline(Mapped(map, run));
  }
}

void PaintBars(QPainter& p, const ViewMap& map, const GraphPlot& plot, const PlotLayout& layout) {
  const std::size_t sets = plot.sets.size();
  if (sets == 0 || plot.pointsPerSet <= 0) return;
  // Each point's group of bars takes most of the room a point has, centred
  // on the point; a group at either end of the axes is moved in, so that
  // every bar of a point shown stands inside the plot.
  const double room = layout.plotWidth / std::max(plot.pointsPerSet, 1);
  const double group = room * 0.8;
  const double bar = group / static_cast<double>(sets);
  for (std::size_t m = 0; m < sets; ++m) {
    const QColor color = GraphColor(plot.sets[m].color);
    p.setPen(QPen(color.darker(150), 0));
    p.setBrush(color);
    for (const GraphPoint& pt : plot.sets[m].points) {
      if (!Drawn(pt)) continue;
      const double x = layout.ViewX(pt.x);
      double groupLeft = x - group / 2;
      // Points outside the axes shown (zoomed) stay where they are, clipped.
      if (x >= kPlotFrameLeft && x <= kPlotFrameRight)
        groupLeft = std::clamp(groupLeft, kPlotFrameLeft,
                               std::max(kPlotFrameLeft, kPlotFrameRight - group));
      const double left = groupLeft + bar * static_cast<double>(m);
      const double top = layout.ViewY(pt.value);
      p.drawRect(QRectF(map(left, std::max(top, layout.xAxisY)),
                        map(left + bar, std::min(top, layout.xAxisY))));
    }
  }
}

void PaintTapes(QPainter& p, const ViewMap& map, const GraphPlot& plot, const PlotLayout& layout) {
  for (std::size_t i = plot.sets.size(); i-- > 0;) {
    const QColor color = GraphColor(plot.sets[i].color);
    for (const QPolygonF& run : Runs(plot.sets[i], layout)) {
      QPolygonF band = run;
      for (auto it = run.rbegin(); it != run.rend(); ++it)
        band << QPointF(it->x() + kTapeWidth / 2, it->y() + kTapeWidth);
      p.setPen(QPen(color.darker(170), map.Length(2)));
      p.setBrush(color);
      p.drawPolygon(Mapped(map, band));
    }
  }
}

}  // namespace

QColor GraphColor(int number) {
  const uint32_t rgb = GraphColorRgb(number);
  return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

QFont GraphFont(int index, double size) {
  static constexpr std::array<QFont::StyleHint, 6> kHints = {QFont::SansSerif, QFont::Serif,
                                                             QFont::SansSerif, QFont::Monospace,
                                                             QFont::Cursive,   QFont::Fantasy};
  QFont font;
  font.setStyleHint(kHints[static_cast<std::size_t>(std::clamp(index, 0, 5))]);
  if (index == 1) font.setFamily(QStringLiteral("serif"));
  if (index == 3) font.setFamily(QStringLiteral("monospace"));
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(size * kFontSizeToView))));
  return font;
}

double QtLegendMeasure::Width(std::string_view text, double fontSize) const {
  return QFontMetricsF(GraphFont(fontIndex_, fontSize)).horizontalAdvance(ToQ(text));
}

void PaintPlot(QPainter& painter, const QRectF& target, const GraphPlot& plot, const AxisPlan& plan,
               int fontIndex) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.fillRect(target, GraphColor(plan.backColor));
  const ViewMap map(target, kPlotViewWidth, kPlotViewHeight);
  if (plan.value.Scaled() && plan.x.Scaled()) {
    const PlotLayout layout = ComputePlotLayout(plan);
    PaintGrid(painter, map, plan, layout);
    // The sets never leave the frame.
    painter.save();
    painter.setClipRect(
        QRectF(map(kPlotFrameLeft, kPlotFrameTop), map(kPlotFrameRight, kPlotFrameBottom)));
    switch (plan.type) {
      case GraphType::Lines:
      case GraphType::ThickLines:
        PaintLines(painter, map, plot, plan, layout);
        break;
      case GraphType::Area:
        PaintAreas(painter, map, plot, layout, false);
        break;
      case GraphType::Area3D:
        PaintAreas(painter, map, plot, layout, true);
        break;
      case GraphType::Bar:
        PaintBars(painter, map, plot, layout);
        break;
      case GraphType::Tape:
        PaintTapes(painter, map, plot, layout);
        break;
    }
    painter.restore();
    PaintNotPhysicalPoints(painter, map, plot, plan, layout, fontIndex);
    PaintTicks(painter, map, plan, layout, fontIndex);
  }
  painter.restore();
}

void PaintLegend(QPainter& painter, const QRectF& target, const LegendDrawing& legend,
                 int fontIndex, bool opaque) {
  painter.save();
  if (opaque) painter.fillRect(target, GraphColor(legend.backColor));
  painter.setClipRect(target);
  const ViewMap map(target, kLegendViewWidth, kLegendViewHeight);
  for (const LegendItem& item : legend.items) {
    const QColor color = GraphColor(item.color);
    switch (item.kind) {
      case LegendItem::Kind::Text: {
        painter.setPen(color);
        const QFont font = GraphFont(fontIndex, item.fontSize);
        map.Text(painter, item.x, item.y, ToQ(item.text), font);
        // A line in force is written twice over, a touch bolder than a
        // hidden one.
        if (item.emphasis) map.Text(painter, item.x + 0.6, item.y, ToQ(item.text), font);
        break;
      }
      case LegendItem::Kind::Box:
        painter.setPen(QPen(color, 0));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(map(item.x, item.y + item.y2), map(item.x + item.x2, item.y)));
        break;
      case LegendItem::Kind::Line:
        painter.setPen(LinePen(color, item.pattern == 0 && item.x == item.x2 ? 0 : map.Length(2),
                               item.pattern));
        painter.drawLine(map(item.x, item.y), map(item.x2, item.y2));
        break;
    }
  }
  painter.restore();
}

}  // namespace vm
