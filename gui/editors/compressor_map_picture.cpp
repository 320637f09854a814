/*
 * Paints a compressor map into an image in memory, which paintEvent copies to the screen. Draw
 * keeps the grid and the computed drawing, and MarkOperatingPoint needs both to place a point, so
 * Draw has to come first. Marks go onto the same image and add up until the next Draw wipes it.
 * Positions are in twips on a plane of fixed size, which PixelOf scales to the image.
 */
#include "editors/compressor_map_picture.h"

#include <QFont>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "graphs/graph_state.h"
#include "platform/qt_text.h"
#include "platform/twips.h"

namespace vm {

namespace {

QColor ToColour(Rgb c) { return QColor(c.r, c.g, c.b); }

}  // namespace

CompressorMapPicture::CompressorMapPicture(GraphState& graphs, QWidget* parent)
    : QWidget(parent), graphs_(graphs) {
  setObjectName(QStringLiteral("Picture1"));
  setFixedSize(sizeHint());
  image_ = QImage(size(), QImage::Format_RGB32);
  image_.fill(Qt::white);
}

QSize CompressorMapPicture::sizeHint() const {
  return QSize(TwipsX(kWidthTwips), TwipsY(kHeightTwips));
}

// Scales by the image's real size, so the plane's far edge falls exactly on the image's width. On
// an image 400 pixels wide, half of kWidthTwips gives 200.
QPoint CompressorMapPicture::PixelOf(double x, double y) const {
  return QPoint(static_cast<int>(std::lround(x * image_.width() / kWidthTwips)),
                static_cast<int>(std::lround(y * image_.height() / kHeightTwips)));
}

void CompressorMapPicture::Draw(const MapGrid& grid, int mode) {
  grid_ = grid;
  drawing_ = DrawCompressorMap(grid_, mode, kWidthTwips, kHeightTwips);
  // A map drawing leaves the graph screen in its full view, scales chosen
  // afresh, as the program has always done.
  graphs_.GraphViewMode = 1;
  image_.fill(Qt::white);
  QPainter p(&image_);
  QColor bands[kMapBands];
  for (int k = 0; k < kMapBands; ++k) bands[k] = ToColour(MapBandColour(k));
  // Each box from its own corner to its neighbour's, so boxes meet without
  // gaps however the twips fall on pixels.
  for (const MapBox& box : drawing_.Boxes) {
    // The corners may come in either order. A box from pixel 10 to 14 fills columns 10 to 13, and
    // its neighbour starts at 14.
    const QPoint a = PixelOf(box.X1, box.Y1);
    const QPoint b = PixelOf(box.X2, box.Y2);
    const int left = std::min(a.x(), b.x()), right = std::max(a.x(), b.x());
    const int top = std::min(a.y(), b.y()), bottom = std::max(a.y(), b.y());
    if (right > left && bottom > top) {
      p.fillRect(left, top, right - left, bottom - top, bands[box.Band]);
    }
  }
  const MapPlotArea& f = drawing_.Frame;
  p.setPen(QPen(Qt::black, 1));
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRect(PixelOf(f.Left, f.Top), PixelOf(f.Right, f.Bottom)));
  QFont legendFont = font();
  legendFont.setPointSizeF(9.75);
  legendFont.setBold(true);
  QFont axisFont = font();
  axisFont.setPointSizeF(8.25);
  for (const MapLabel& label : drawing_.Labels) {
    p.setFont(label.Bold ? legendFont : axisFont);
    p.setPen(ToColour(label.Colour));
    const QPoint at = PixelOf(label.Left, label.Top);
    // Without a width of its own, a caption is measured in the font set just above.
    const int width = label.Width > 0 ? PixelOf(label.Width, 0).x()
                                      : p.fontMetrics().horizontalAdvance(ToQ(label.Caption));
    p.drawText(QRect(at, QSize(width, p.fontMetrics().height())), Qt::AlignLeft | Qt::AlignTop,
               ToQ(label.Caption));
  }
  p.end();
  update();
}

void CompressorMapPicture::MarkOperatingPoint(double PressureRatio, double Cfm) {
  const std::optional<MapMark> mark = MapMarkPosition(grid_, drawing_.Area, PressureRatio, Cfm);
  if (!mark) return;
  const QPoint centre = PixelOf(mark->X, mark->Y);
  const QPoint edge = PixelOf(mark->X + kMapMarkRadius, mark->Y + kMapMarkRadius);
  // At least one pixel each way, so the mark can not vanish.
  const int rx = std::max(edge.x() - centre.x(), 1);
  const int ry = std::max(edge.y() - centre.y(), 1);
  QPainter p(&image_);
  p.setPen(Qt::white);
  p.setBrush(Qt::black);
  p.drawEllipse(centre, rx, ry);
  p.end();
  // Leaves a pixel around the ellipse for its outline: with rx = 3 and the centre at 100, columns
  // 96 to 104 are repainted.
  update(QRect(centre.x() - rx - 1, centre.y() - ry - 1, 2 * rx + 3, 2 * ry + 3));
  emit pointMarked(ToQ(mark->Caption));
}

void CompressorMapPicture::paintEvent(QPaintEvent* event) {
  QPainter p(this);
  p.drawImage(event->rect(), image_, event->rect());
}

}  // namespace vm
