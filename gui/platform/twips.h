#pragma once
// Window layouts are given in twips of a design drawn for an 8-point font
// whose average character is about 5 pixels wide and whose line is about 13
// pixels high on a 96-dot screen (15 twips to a pixel there). The program's
// own font is usually wider and taller, so the design is scaled by the
// application font's metrics: across by the ratio of the average character
// widths, down by the ratio of the line heights, never below the design.
// A window so keeps its proportions and only grows to fit its font.
#include <QLine>
#include <QRect>

namespace vm {

struct TwipsScale {
  double across = 1;  // pixels of the font per design pixel, horizontally
  double down = 1;    // the same, vertically
};

// The scale for the application font; computed once per font and again
// whenever the application font changes.
TwipsScale CurrentTwipsScale();

// Horizontal and vertical twips in pixels at the current scale.
int TwipsX(double twips);
int TwipsY(double twips);
// A rectangle in twips (left, top, width, height) in pixels; neighbouring
// rectangles of the design stay neighbours.
QRect TwipsRect(int left, int top, int width, int height);
QLine TwipsLine(int x1, int y1, int x2, int y2);

}  // namespace vm
