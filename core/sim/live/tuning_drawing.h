#pragma once
// What the tuning window is drawn with: lines and an arc in the window's own
// user coordinates, in the few colours of its palette. Computing them apart
// from any window lets the geometry be checked without a screen.
#include "platform/draw_point.h"

namespace vm {

enum class TuneColor {
  Foreground,  // the window's text colour
  Black,
  Teal,       // intake (0, 128, 128)
  Maroon,     // exhaust (128, 0, 0)
  LightGrey,  // cylinder (192, 192, 192)
  LightRed,   // reverse flow (255, 0, 0)
  Yellow,     // flame (255, 255, 0)
  Blue,       // barometric pressure (0, 0, 255)
};

struct DrawLine {
  DrawPoint from;
  DrawPoint to;
  TuneColor color = TuneColor::Foreground;
  int width = 1;  // pixels
  bool dotted = false;
};

// An arc of a circle, angles in radians counter-clockwise on the screen from
// the positive x direction; the radius is in units of the x axis.
struct DrawArc {
  DrawPoint centre;
  double radius = 0;
  double startAngle = 0;
  double endAngle = 0;
  TuneColor color = TuneColor::Foreground;
  int width = 1;
};

// A user coordinate system laid over a rectangle: `left`, `top` is the
// value at its top-left corner, `width` and `height` the span to the
// opposite corner. y grows downwards, as on the screen.
struct UserScale {
  double left = 0;
  double top = 0;
  double width = 1;
  double height = 1;
};

// Where a point in user coordinates lands in a rectangle of `boxWidth` x
// `boxHeight` device units whose top-left corner is at `boxLeft`, `boxTop`.
DrawPoint MapToBox(const UserScale& scale, DrawPoint p, double boxLeft, double boxTop,
                   double boxWidth, double boxHeight);

}  // namespace vm
