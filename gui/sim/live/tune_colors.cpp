/*
 * Turns a drawing colour into a fixed RGB value, except for Foreground, which is looked up in the
 * palette at each call; a value outside the enumerators listed here comes out black.
 */
#include "sim/live/tune_colors.h"

namespace vm {

QColor ToQColor(TuneColor color, const QPalette& palette) {
  switch (color) {
    case TuneColor::Foreground:
      return palette.color(QPalette::WindowText);
    case TuneColor::Black:
      return QColor(0, 0, 0);
    case TuneColor::Teal:
      return QColor(0, 128, 128);
    case TuneColor::Maroon:
      return QColor(128, 0, 0);
    case TuneColor::LightGrey:
      return QColor(192, 192, 192);
    case TuneColor::LightRed:
      return QColor(255, 0, 0);
    case TuneColor::Yellow:
      return QColor(255, 255, 0);
    case TuneColor::Blue:
      return QColor(0, 0, 255);
  }
  return QColor(0, 0, 0);
}

}  // namespace vm
