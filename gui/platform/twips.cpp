#include "platform/twips.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QString>
#include <algorithm>
#include <cmath>

namespace vm {

namespace {

constexpr double kTwipsPerPixel = 15;
// The design font's average character width and line height, in pixels.
// The width is measured as the desktop measures its dialog units, over the
// letters of the alphabet: a font's nominal average leaves out how wide
// capitals and round letters are, and DejaVu-like fonts come out narrower
// by it than the text they really set. (The design font's nominal average
// is 5 pixels; over the alphabet it is 5.6.)
constexpr double kDesignCharWidth = 5.6;
constexpr double kDesignLineHeight = 13;
const QString kAlphabet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");

// The scale for `font` (computed from its metrics).
TwipsScale TwipsScaleFor(const QFont& font) {
  const QFontMetricsF metrics(font);
  const double charWidth = metrics.horizontalAdvance(kAlphabet) / kAlphabet.size();
  return {std::max(1.0, charWidth / kDesignCharWidth),
          std::max(1.0, metrics.height() / kDesignLineHeight)};
}

}  // namespace

TwipsScale CurrentTwipsScale() {
  static QFont measured;
  static TwipsScale scale;
  static bool known = false;
  const QFont font = QGuiApplication::font();
  if (!known || !(font == measured)) {
    measured = font;
    scale = TwipsScaleFor(font);
    known = true;
  }
  return scale;
}

int TwipsX(double twips) {
  return static_cast<int>(std::lround(twips / kTwipsPerPixel * CurrentTwipsScale().across));
}

int TwipsY(double twips) {
  return static_cast<int>(std::lround(twips / kTwipsPerPixel * CurrentTwipsScale().down));
}

QRect TwipsRect(int left, int top, int width, int height) {
  const int x = TwipsX(left);
  const int y = TwipsY(top);
  return QRect(x, y, TwipsX(left + width) - x, TwipsY(top + height) - y);
}

QLine TwipsLine(int x1, int y1, int x2, int y2) {
  return QLine(TwipsX(x1), TwipsY(y1), TwipsX(x2), TwipsY(y2));
}

}  // namespace vm
