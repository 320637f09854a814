#pragma once
// Window layouts are given in twips, 15 to a pixel on a 96-dot screen.
#include <QRect>

namespace vm {

constexpr int Twips(int twips) { return twips / 15; }
inline QRect TwipsRect(int left, int top, int width, int height) {
  return QRect(Twips(left), Twips(top), Twips(width), Twips(height));
}

}  // namespace vm
