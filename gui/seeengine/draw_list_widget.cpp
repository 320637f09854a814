/*
 * Shows a stack of drawing lists as one picture and turns a mouse press back into the first list's
 * x scale. SetLists stores the lists and asks for a repaint; paintEvent does the drawing.
 */
#include "seeengine/draw_list_widget.h"

#include <QMouseEvent>
#include <QPainter>

#include "platform/twips.h"
#include "seeengine/draw_list.h"
#include "seeengine/draw_list_painter.h"

namespace vm {

DrawListWidget::DrawListWidget(QWidget* parent) : QWidget(parent) {
  // paintEvent fills the whole rectangle itself, so Qt need not erase it first.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

DrawListWidget::~DrawListWidget() = default;

void DrawListWidget::SetLists(std::vector<DrawList> lists) {
  lists_ = std::move(lists);
  update();
}

double DrawListWidget::UserX(const QPointF& pixel) const {
  const DrawScale s = lists_.empty() ? DrawScale{} : lists_.front().scale;
  // The width is raised to at least 1 to keep the division valid.
  return s.left + pixel.x() / std::max(width(), 1) * (s.right - s.left);
}

void DrawListWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  for (const DrawList& list : lists_) PaintDrawList(painter, rect(), list);
  if (baseLine_ >= 0) {
    painter.setPen(Qt::black);
    const int y = height() - 1 - TwipsY(baseLine_);
    painter.drawLine(0, y, width(), y);
  }
  painter.setPen(palette().color(QPalette::Mid));
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void DrawListWidget::mousePressEvent(QMouseEvent* event) {
  emit pressed(UserX(event->position()));
  event->accept();
}

}  // namespace vm
