#pragma once
// A picture as data: what the See-Engine draws, in the user scale of its
// picture box, for a renderer to paint. Keeping the scale (x may grow to the
// left, y downwards) and leaving the flip to the renderer keeps circles
// round and lets tests read the drawing without a display.
#include <string>
#include <vector>

#include "platform/draw_point.h"
#include "seeengine/watch_colours.h"

namespace vm {

enum class DashStyle { kSolid, kDotted };

struct DrawPen {
  int colour = kForegroundColour;  // a classic palette number, or the foreground
  int width = 1;                   // in pixels
  DashStyle dash = DashStyle::kSolid;
  friend bool operator==(const DrawPen&, const DrawPen&) = default;
};

enum class DrawKind {
  kLine,        // points[0] to points[1]
  kPolyline,    // through points; a point with moveOnly set only moves the pen
  kDot,         // a single point at points[0]
  kCircle,      // centre points[0], radius in x units; filled when fillColour is set
  kArc,         // centre points[0], radius, from startAngle to endAngle radians,
                // counter-clockwise from 3 o'clock as seen on the screen
  kFilledRect,  // corners points[0] and points[1], filled in pen.colour
  kText,        // text with its top left corner at points[0]
};

inline constexpr int kNoFill = -2;

struct DrawItem {
  DrawKind kind = DrawKind::kLine;
  DrawPen pen;
  std::vector<DrawPoint> points;
  std::vector<bool> moveOnly;  // per point of a polyline
  double radius = 0;
  double startAngle = 0;
  double endAngle = 0;
  int fillColour = kNoFill;
  std::string text;
};

// The user scale: the coordinates at the picture's edges.
struct DrawScale {
  double left = 0;
  double top = 0;
  double right = 1;
  double bottom = 1;
};

struct DrawList {
  DrawScale scale;
  std::vector<DrawItem> items;

  void Line(DrawPoint a, DrawPoint b, DrawPen pen);
  void Circle(DrawPoint centre, double radius, DrawPen pen, int fillColour = kNoFill);
};

}  // namespace vm
