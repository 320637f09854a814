#pragma once
// Paints a See-Engine drawing list with QPainter into a widget or an image.
// The list's user scale is mapped onto the target rectangle (flipping x
// where it grows to the left); circles and arcs are drawn in device space
// with their radius in x units, so they stay round whatever the aspect.
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRect>

#include "seeengine/draw_list.h"

namespace vm {

// Paints `list` into `target` of `painter`; nothing outside the rectangle.
void PaintDrawList(QPainter& painter, const QRect& target, const DrawList& list,
                   const QColor& foreground = Qt::black);

// A `size` image on a white ground with `list` painted over it.
QImage RenderDrawList(const DrawList& list, QSize size, const QColor& foreground = Qt::black);

}  // namespace vm
