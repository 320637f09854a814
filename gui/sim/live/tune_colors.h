#pragma once
// The tuning window's palette as Qt colours.
#include <QColor>
#include <QPalette>

#include "sim/live/tuning_drawing.h"

namespace vm {

// Foreground is the text colour of `palette`.
QColor ToQColor(TuneColor color, const QPalette& palette);

}  // namespace vm
