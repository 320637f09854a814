// The plot and legend widgets with their kept pictures.
#include "graphs/graph_view.h"

#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "graphs/graph_painter.h"
#include "graphs/hidden_lines.h"
#include "graphs/legend_accessible.h"
#include "graphs/plot_layout.h"
#include "platform/heard_changes.h"

namespace vm {

// The pane draws its main content once into a pixmap and copies that on each paint, with the
// overlay on top. The picture covers the whole pane, so WA_OpaquePaintEvent spares Qt from
// clearing the background first.
GraphPane::GraphPane(const char* name, QWidget* parent) : QWidget(parent) {
  setObjectName(QString::fromLatin1(name));
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::ClickFocus);
}

// Paints the picture only when there is none, after Renew or a resize. A pane without area gets no
// picture, and the null pixmap returned then draws nothing.
const QPixmap& GraphPane::Picture() {
  if (picture_.isNull() && width() > 0 && height() > 0) {
    picture_ = QPixmap(size());
    // A new pixmap's content is undefined; black is also what stays when PaintInto has nothing to
    // draw.
    picture_.fill(Qt::black);
    QPainter painter(&picture_);
    PaintInto(painter, QRectF(picture_.rect()));
    ++picturePaints_;
  }
  return picture_;
}

void GraphPane::Renew() {
  picture_ = QPixmap();
  update();
}

void GraphPane::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawPixmap(0, 0, Picture());
  PaintOverlay(painter);
}

// No update() is needed, as Qt repaints a visible widget after resizing it.
void GraphPane::resizeEvent(QResizeEvent*) { picture_ = QPixmap(); }

// Keeps the pointers, not copies: both objects must live for as long as they are shown. After a
// change to them Show or Renew is needed, or the old picture stays.
void GraphView::Show(const GraphPlot* plot, const AxisPlan* plan, int fontIndex) {
  plot_ = plot;
  plan_ = plan;
  fontIndex_ = fontIndex;
  Renew();
}

void GraphView::PaintInto(QPainter& painter, const QRectF& target) {
  if (plot_ && plan_) PaintPlot(painter, target, *plot_, *plan_, fontIndex_);
}

// Only the overlay changes, so the kept picture is used again and the line can follow the mouse
// without the plot being redrawn.
void GraphView::SetCursorLine(std::optional<double> viewX) {
  cursorX_ = viewX;
  update();
}

void GraphView::SetZoomBox(std::optional<QRectF> viewBox) {
  zoomBox_ = viewBox;
  update();
}

// From pixels, y down, to view units, y up: in a pane of 500 x 400 pixels, (250, 100) becomes
// (500, 750). The 1 guards the division while the pane has no size. Points outside the pane are
// not clamped.
QPointF GraphView::ViewPoint(const QPointF& pixel) const {
  return {pixel.x() / std::max(1, width()) * kPlotViewWidth,
          (1 - pixel.y() / std::max(1, height())) * kPlotViewHeight};
}

// The way back from ViewPoint: (500, 750) gives (250, 100) again in a pane of 500 x 400.
QPointF GraphView::PixelPoint(const QPointF& view) const {
  return {view.x() / kPlotViewWidth * width(), (1 - view.y() / kPlotViewHeight) * height()};
}

void GraphView::PaintOverlay(QPainter& painter) {
  if (cursorX_) {
    painter.setPen(QPen(GraphColor(13), 1));
    const double x = PixelPoint({*cursorX_, 0}).x();
    painter.drawLine(QPointF(x, PixelPoint({0, kPlotFrameTop}).y()),
                     QPointF(x, PixelPoint({0, kPlotFrameBottom}).y()));
  }
  if (zoomBox_) {
    painter.setPen(QPen(GraphColor(15), 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    // The y axis turns over on the way to pixels, which can swap top and bottom; normalized()
    // makes width and height positive again, whichever way the box was drawn.
    painter.drawRect(
        QRectF(PixelPoint(zoomBox_->topLeft()), PixelPoint(zoomBox_->bottomRight())).normalized());
  }
}

void GraphView::mousePressEvent(QMouseEvent* event) {
  emit pressed(ViewPoint(event->position()), event->button());
}

void GraphView::mouseMoveEvent(QMouseEvent* event) { emit moved(ViewPoint(event->position())); }

void GraphView::mouseReleaseEvent(QMouseEvent* event) {
  emit released(ViewPoint(event->position()));
}

LegendStrip::LegendStrip(QWidget* parent) : GraphPane("Graph2", parent) {
  // Overrides the pane's ClickFocus, so that Tab reaches the legend as well.
  setFocusPolicy(Qt::StrongFocus);
  InstallLegendAccessibility();
}

void LegendStrip::mousePressEvent(QMouseEvent* event) {
  const QPointF p = event->position();
  const QPointF view(p.x() / std::max(1, width()) * kLegendViewWidth,
                     (1 - p.y() / std::max(1, height())) * kLegendViewHeight);
  // The keyboard goes on from the row clicked.
  if (legend_) {
    const int row =
        LegendRowAt(legend_->rowY, legend_->rowStep, static_cast<int>(rows_.size()), view.y());
    if (row != 0) MoveTo(row);
  }
  // Sent for every press, on a row or not, and after the move, so current_ is already up to date
  // for whoever listens.
  emit pressed(view, event->button());
}

// Rows count from 1, and a current_ of 0 means no row. Keys the strip has no use for go on to the
// base class.
void LegendStrip::keyPressEvent(QKeyEvent* event) {
  const int count = static_cast<int>(rows_.size());
  const auto step = [&](LegendStep to) { MoveTo(StepLegendRow(current_, count, to)); };
  const bool menuKey = event->key() == Qt::Key_Menu ||
                       (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier);
  switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Left:
      return step(LegendStep::Previous);
    case Qt::Key_Down:
    case Qt::Key_Right:
      return step(LegendStep::Next);
    // The strip shows every row at once: a page is the whole legend, so
    // the page keys go to its ends, as Home and End do (with Ctrl too, as
    // in every list).
    case Qt::Key_Home:
    case Qt::Key_PageUp:
      return step(LegendStep::First);
    case Qt::Key_End:
    case Qt::Key_PageDown:
      return step(LegendStep::Last);
    case Qt::Key_Space:
      if (current_ != 0) emit hideOrShowAsked(current_);
      return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (current_ != 0) emit flashAsked(current_);
      return;
    default:
      break;
  }
  if (menuKey) {
    if (current_ != 0) emit hideOrShowAsked(current_);
    return;
  }
  // A letter goes to the next line whose name begins with it.
  const QString typed = event->text();
  // Only plain ASCII letters and digits count: an é is a letter too, but at 0xE9 lies above the
  // limit. Shift is allowed, while Ctrl, Alt and Meta leave the key to shortcuts.
  if (typed.size() == 1 && typed[0].isLetterOrNumber() && typed[0].unicode() < 0x80 &&
      !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
    MoveTo(LegendRowByLetter(rows_, current_, typed[0].toLatin1()));
    return;
  }
  GraphPane::keyPressEvent(event);
}

void LegendStrip::contextMenuEvent(QContextMenuEvent* event) {
  // The menu key has been taken as a key already; the right button by its
  // press.
  event->accept();
}

void LegendStrip::focusInEvent(QFocusEvent* event) {
  GraphPane::focusInEvent(event);
  // The first focus picks a starting row; later ones return to the row last stood on.
  if (current_ == 0) current_ = StepLegendRow(0, static_cast<int>(rows_.size()), LegendStep::Next);
  if (current_ != 0) TellRow(QAccessible::Focus, current_);
  update();
}

void LegendStrip::focusOutEvent(QFocusEvent* event) {
  GraphPane::focusOutEvent(event);
  // Takes the dotted frame away, as PaintOverlay draws it only with the focus.
  update();
}

// Puts in the new legend and compares its rows with the old ones by number, to tell a screen
// reader what changed. The current row is kept by its number too, unless it lies past the new end.
// `legend` is not copied and must outlive its showing.
void LegendStrip::Show(const LegendDrawing* legend, int fontIndex,
                       std::vector<LegendRowView> rows) {
  legend_ = legend;
  fontIndex_ = fontIndex;
  const std::vector<LegendRowView> before = std::move(rows_);
  rows_ = std::move(rows);
  const int count = static_cast<int>(rows_.size());
  if (current_ > count || (current_ == 0 && hasFocus()))
    current_ = StepLegendRow(current_, count, LegendStep::Next);
  // A row whose line was hidden or shown is heard anew.
  for (int row = 1; row <= count && row <= static_cast<int>(before.size()); ++row) {
    const LegendRowView& was = before[static_cast<std::size_t>(row - 1)];
    const LegendRowView& now = rows_[static_cast<std::size_t>(row - 1)];
    if (was.hidden != now.hidden || was.name != now.name) TellRow(QAccessible::NameChanged, row);
    if (was.hidden != now.hidden) TellRow(QAccessible::DescriptionChanged, row);
  }
  Renew();
}

// With a rowStep of 40 and a rowY of 500 the base line is at 480 and the frame runs from 512 down
// to 472, exactly one step high. rowY is indexed by the row's own number, from 1. A row out of
// range gives an empty rectangle.
QRect LegendStrip::RowRect(int row) const {
  if (!legend_ || row < 1 || row > static_cast<int>(rows_.size())) return {};
  const auto y = [this](double view) { return (1 - view / kLegendViewHeight) * height(); };
  const auto x = [this](double view) { return view / kLegendViewWidth * width(); };
  // A row's name stands on its base line, half a step under the row's
  // middle; the frame holds its letters and stays clear of the names above
  // and below.
  const double step = legend_->rowStep;
  const double base = legend_->rowY[static_cast<std::size_t>(row)] - 0.5 * step;
  return QRectF(QPointF(x(2), y(base + 0.8 * step)),
                QPointF(x(kLegendViewWidth - 10), y(base - 0.2 * step)))
      .toAlignedRect();
}

// Row 0 and the row already current change nothing. Without the focus the row still moves, but it
// is neither announced nor framed.
void LegendStrip::MoveTo(int row) {
  if (row == 0 || row == current_) return;
  current_ = row;
  if (hasFocus()) {
    TellRow(QAccessible::Focus, row);
    TellRow(QAccessible::Selection, row);
  }
  update();
}

void LegendStrip::TellRow(QAccessible::Event change, int row) {
  // Rows count from 1 and accessible items from 0: row 1 is item 0.
  TellItemChanged(change, *this, row - 1);
}

void LegendStrip::PaintInto(QPainter& painter, const QRectF& target) {
  if (legend_) PaintLegend(painter, target, *legend_, fontIndex_);
}

void LegendStrip::PaintOverlay(QPainter& painter) {
  // The row the keyboard stands on, framed in the legend's text colour.
  if (!hasFocus() || !legend_) return;
  const QRect row = RowRect(current_);
  if (row.isEmpty()) return;
  painter.setPen(QPen(GraphColor(legend_->textColor), 1, Qt::DotLine));
  painter.setBrush(Qt::NoBrush);
  // Qt draws a rectangle's outline one pixel beyond its width and height, so both are cut by 1 to
  // stay within the row.
  painter.drawRect(row.adjusted(0, 0, -1, -1));
}

}  // namespace vm
