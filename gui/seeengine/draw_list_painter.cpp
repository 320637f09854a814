/*
 * Turns each drawing item into a QPainter call, in list order, so later items cover earlier ones.
 * PaintDrawList builds one UserScale from the list's own scale and the target, and points pass
 * through it before Qt sees them, while pen widths and the text box stay in pixels. RenderDrawList
 * takes the same path into an image.
 */
#include "seeengine/draw_list_painter.h"

#include <QPainterPath>
#include <QPolygonF>
#include <cmath>

#include "platform/qt_text.h"

namespace vm {

namespace {

// Qt counts arc angles in sixteenths of a degree: a quarter turn, pi/2 radians, becomes 90 * 16 =
// 1440.
constexpr double kRadiansToSixteenths = 180.0 / 3.14159265358979 * 16;

// Maps the list's user scale onto the target rectangle.
class UserScale {
 public:
  // The factors keep their sign. With left 10, right -10 and a target 200 wide, sx_ is -10, so x =
  // 10 lands on the left edge and x = 0 at 100. Neither extent may be zero, as both are divisors.
  UserScale(const DrawScale& s, const QRect& r)
      : s_(s), r_(r), sx_(r.width() / (s.right - s.left)), sy_(r.height() / (s.bottom - s.top)) {}

  QPointF Map(const DrawPoint& p) const {
    return {r_.left() + (p.x - s_.left) * sx_, r_.top() + (p.y - s_.top) * sy_};
  }
  // Without the absolute value a flipped x axis would give a negative radius.
  double Length(double units) const { return std::abs(units * sx_); }

 private:
  DrawScale s_;
  QRect r_;
  double sx_;
  double sy_;
};

// The classic palette colour `index`; the foreground for anything else.
QColor PaletteColour(int index, const QColor& foreground) {
  if (index < 0 || index > 15) return foreground;
  const Rgb c = ClassicColour(index);
  return QColor(c.r, c.g, c.b);
}

QPen PenOf(const DrawPen& pen, const QColor& foreground) {
  QPen out(PaletteColour(pen.colour, foreground));
  out.setWidth(std::max(pen.width, 1));
  // A cosmetic pen keeps its width in pixels whatever transform the painter carries.
  out.setCosmetic(true);
  out.setStyle(pen.dash == DashStyle::kDotted ? Qt::DotLine : Qt::SolidLine);
  out.setCapStyle(Qt::RoundCap);
  out.setJoinStyle(Qt::RoundJoin);
  return out;
}

void PaintItem(QPainter& p, const UserScale& scale, const DrawItem& item,
               const QColor& foreground) {
  p.setPen(PenOf(item.pen, foreground));
  p.setBrush(Qt::NoBrush);
  switch (item.kind) {
    case DrawKind::kLine:
      if (item.points.size() >= 2) p.drawLine(scale.Map(item.points[0]), scale.Map(item.points[1]));
      break;
    case DrawKind::kPolyline: {
      QPainterPath path;
      for (size_t n = 0; n < item.points.size(); ++n) {
        const QPointF at = scale.Map(item.points[n]);
        // moveOnly may be shorter than points; the points beyond its end are joined by lines.
        const bool move = n == 0 || (n < item.moveOnly.size() && item.moveOnly[n]);
        if (move) {
          path.moveTo(at);
        } else {
          path.lineTo(at);
        }
      }
      p.drawPath(path);
      break;
    }
    case DrawKind::kDot:
      if (!item.points.empty()) p.drawPoint(scale.Map(item.points[0]));
      break;
    case DrawKind::kCircle: {
      if (item.points.empty()) break;
      const double r = scale.Length(item.radius);
      if (item.fillColour != kNoFill) p.setBrush(PaletteColour(item.fillColour, foreground));
      p.drawEllipse(scale.Map(item.points[0]), r, r);
      break;
    }
    case DrawKind::kArc: {
      if (item.points.empty()) break;
      const double r = scale.Length(item.radius);
      const QPointF c = scale.Map(item.points[0]);
      const QRectF box(c.x() - r, c.y() - r, 2 * r, 2 * r);
      const int start = static_cast<int>(std::lround(item.startAngle * kRadiansToSixteenths));
      // The span is a signed difference, so an end angle below the start sweeps the other way.
      const int span =
          static_cast<int>(std::lround((item.endAngle - item.startAngle) * kRadiansToSixteenths));
      p.drawArc(box, start, span);
      break;
    }
    case DrawKind::kFilledRect:
      if (item.points.size() >= 2) {
        // On a flipped axis the mapped corners come in reverse order; normalizing gives a positive
        // width and height.
        p.fillRect(QRectF(scale.Map(item.points[0]), scale.Map(item.points[1])).normalized(),
                   PaletteColour(item.pen.colour, foreground));
      }
      break;
    case DrawKind::kText:
      if (!item.points.empty()) {
        const QPointF at = scale.Map(item.points[0]);
        // The point is the text's top left corner.
        p.drawText(QRectF(at, QSizeF(200, 40)), Qt::AlignLeft | Qt::AlignTop, ToQ(item.text));
      }
      break;
  }
}

}  // namespace

void PaintDrawList(QPainter& painter, const QRect& target, const DrawList& list,
                   const QColor& foreground) {
  // The caller gets its own clip, pen and hints back.
  painter.save();
  painter.setClipRect(target);
  painter.setRenderHint(QPainter::Antialiasing, true);
  const UserScale scale(list.scale, target);
  for (const DrawItem& item : list.items) PaintItem(painter, scale, item, foreground);
  painter.restore();
}

QImage RenderDrawList(const DrawList& list, QSize size, const QColor& foreground) {
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  QPainter painter(&image);
  PaintDrawList(painter, image.rect(), list, foreground);
  return image;
}

}  // namespace vm
