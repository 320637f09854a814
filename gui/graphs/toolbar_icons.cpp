// The toolbar's pictures; see toolbar_icons.h.
#include "graphs/toolbar_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>
#include <cmath>

namespace vm {

namespace {

// The grid every picture is drawn on.
constexpr double kGrid = 16;

const QColor kInk(40, 40, 40);
const QColor kTrace(20, 70, 190);
const QColor kCursorLine(200, 0, 160);
const QColor kMover(0, 120, 40);
const QColor kStrike(210, 20, 20);

QPen Pen(const QColor& color, double width) {
  return QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// The two axes of a small graph.
void Axes(QPainter& p) {
  p.setPen(Pen(kInk, 1));
  p.drawPolyline(QPolygonF({{2, 2}, {2, 14}, {14, 14}}));
}

// A line from `from` to `to` ending in a filled head at `to`.
void Arrow(QPainter& p, QPointF from, QPointF to, const QColor& color, double head = 3.5) {
  p.setPen(Pen(color, 1.6));
  const QPointF d = to - from;
  const double length = std::hypot(d.x(), d.y());
  const QPointF u = d / length;
  const QPointF n(-u.y(), u.x());
  const QPointF base = to - u * head;
  p.drawLine(from, base);
  p.setPen(Pen(color, 1));
  p.setBrush(color);
  p.drawPolygon(QPolygonF({to, base + n * head * 0.7, base - n * head * 0.7}));
  p.setBrush(Qt::NoBrush);
}

// A wide filled arrow across the picture, pointing right; turned for the
// other directions.
void BlockArrow(QPainter& p, double turn) {
  p.save();
  p.translate(kGrid / 2, kGrid / 2);
  p.rotate(turn);
  p.translate(-kGrid / 2, -kGrid / 2);
  p.setPen(Pen(kMover.darker(140), 1));
  p.setBrush(kMover);
  p.drawPolygon(QPolygonF({{2, 6}, {8, 6}, {8, 2.5}, {14, 8}, {8, 13.5}, {8, 10}, {2, 10}}));
  p.restore();
}

// Two arrows along the middle line: towards each other (shrink) or away
// from each other (enlarge), across or, turned, up and down.
void ZoomArrows(QPainter& p, bool enlarge, bool vertical) {
  p.save();
  if (vertical) {
    p.translate(kGrid / 2, kGrid / 2);
    p.rotate(90);
    p.translate(-kGrid / 2, -kGrid / 2);
  }
  p.setPen(Pen(kInk, 1));
  if (enlarge) {
    Arrow(p, {6.5, 8}, {1, 8}, kMover);
    Arrow(p, {9.5, 8}, {15, 8}, kMover);
    p.setPen(Pen(kInk, 1));
    p.drawLine(QPointF(8, 4), QPointF(8, 12));
  } else {
    Arrow(p, {1, 8}, {7, 8}, kMover);
    Arrow(p, {15, 8}, {9, 8}, kMover);
    p.setPen(Pen(kInk, 1));
    p.drawLine(QPointF(1, 4), QPointF(1, 12));
    p.drawLine(QPointF(15, 4), QPointF(15, 12));
  }
  p.restore();
}

// A cylinder pressure trace: low, a sharp peak, then down again.
void PressureTrace(QPainter& p) {
  QPainterPath path({3, 12.5});
  path.lineTo(5.5, 12);
  path.cubicTo(7, 11, 7.5, 3, 8.3, 3);
  path.cubicTo(9.2, 3, 9.5, 9, 11, 11);
  path.lineTo(14, 12.5);
  p.setPen(Pen(kTrace, 1.5));
  p.drawPath(path);
}

// A curve rising with RPM.
void RisingCurve(QPainter& p, const QColor& color, double lift = 0) {
  QPainterPath path({3, 12.5 - lift});
  path.cubicTo(8, 12 - lift, 10, 7 - lift, 14, 3.5 - lift);
  p.setPen(Pen(color, 1.5));
  p.drawPath(path);
}

// The cursor line with a curve behind it; struck through when off.
void CursorPicture(QPainter& p, bool on) {
  RisingCurve(p, on ? kTrace : QColor(140, 140, 140));
  p.setPen(Pen(on ? kCursorLine : QColor(120, 120, 120), 1.5));
  p.drawLine(QPointF(9, 1.5), QPointF(9, 14.5));
  if (on) {
    p.setPen(Pen(kCursorLine, 1));
    p.setBrush(kCursorLine);
    p.drawEllipse(QPointF(9, 9.6), 1.8, 1.8);
    p.setBrush(Qt::NoBrush);
  } else {
    p.setPen(Pen(kStrike, 2));
    p.drawLine(QPointF(3, 3), QPointF(13, 13));
  }
}

// The cursor line with an arrow beside it, to the left or right.
void CursorStep(QPainter& p, bool right) {
  const double line = right ? 4 : 12;
  p.setPen(Pen(kCursorLine, 1.5));
  p.drawLine(QPointF(line, 2), QPointF(line, 14));
  Arrow(p, {right ? 5.5 : 10.5, 8}, {right ? 14.5 : 1.5, 8}, kInk);
}

void Printer(QPainter& p) {
  p.setPen(Pen(kInk, 1));
  p.setBrush(Qt::white);
  p.drawRect(QRectF(4.5, 1.5, 7, 5));
  p.setBrush(QColor(150, 150, 150));
  p.drawRoundedRect(QRectF(1.5, 6.5, 13, 6), 1.5, 1.5);
  p.setBrush(Qt::white);
  p.drawRect(QRectF(4.5, 10.5, 7, 4.5));
  p.setPen(Pen(kTrace, 1));
  p.drawLine(QPointF(6, 12.5), QPointF(10, 12.5));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 190, 60));
  p.drawEllipse(QPointF(12.5, 8.5), 0.9, 0.9);
  p.setBrush(Qt::NoBrush);
}

// A sheet with four listed lines.
void List(QPainter& p) {
  p.setPen(Pen(kInk, 1));
  p.setBrush(Qt::white);
  p.drawRect(QRectF(2.5, 1.5, 11, 13));
  p.setBrush(Qt::NoBrush);
  for (int i = 0; i < 4; ++i) {
    const double y = 4.5 + 3 * i;
    p.setPen(Pen(kTrace, 1.6));
    p.drawPoint(QPointF(4.8, y));
    p.setPen(Pen(kInk, 1));
    p.drawLine(QPointF(6.5, y), QPointF(11.5, y));
  }
}

void Draw(QPainter& p, int index) {
  switch (index) {
    case 0:
      Axes(p);
      return PressureTrace(p);
    case 1:
      Axes(p);
      return RisingCurve(p, kTrace);
    case 2:
    case 3:
      return CursorPicture(p, index == 2);
    case 4:
    case 5:
      return CursorStep(p, index == 5);
    case 6:  // the data moves left, and so on
      return BlockArrow(p, 180);
    case 7:
      return BlockArrow(p, 0);
    case 8:
      return BlockArrow(p, -90);
    case 9:
      return BlockArrow(p, 90);
    case 10:
    case 11:
    case 12:
    case 13:
      return ZoomArrows(p, index == 11 || index == 13, index >= 12);
    case 16:
      return Printer(p);
    case 17:
      return List(p);
    case 18:
      Axes(p);
      RisingCurve(p, QColor(200, 30, 30), 0);
      RisingCurve(p, kTrace, 3);
      return RisingCurve(p, QColor(0, 140, 50), 6);
    case 19:
      Axes(p);
      return RisingCurve(p, QColor(200, 30, 30), 2);
    default:
      return;
  }
}

QPixmap Picture(int index, int side) {
  QPixmap pixmap(side, side);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.scale(side / kGrid, side / kGrid);
  Draw(painter, index);
  return pixmap;
}

}  // namespace

QIcon GraphToolbarIcon(int index) {
  if (index < 0 || index > 19 || index == 14 || index == 15) return QIcon();
  QIcon icon;
  for (int side : {16, 24, 32, 48}) icon.addPixmap(Picture(index, side));
  return icon;
}

}  // namespace vm
