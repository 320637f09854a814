/*
 * Appends one item for each line or circle, in the order of the calls, leaving the fields that
 * shape does not use at their defaults.
 */
#include "seeengine/draw_list.h"

namespace vm {

void DrawList::Line(DrawPoint a, DrawPoint b, DrawPen pen) {
  DrawItem item;
  item.kind = DrawKind::kLine;
  item.pen = pen;
  item.points = {a, b};
  items.push_back(std::move(item));
}

void DrawList::Circle(DrawPoint centre, double radius, DrawPen pen, int fillColour) {
  DrawItem item;
  item.kind = DrawKind::kCircle;
  item.pen = pen;
  item.points = {centre};
  item.radius = radius;
  item.fillColour = fillColour;
  items.push_back(std::move(item));
}

}  // namespace vm
