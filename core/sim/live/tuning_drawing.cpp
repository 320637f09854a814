/*
 * Scales each axis separately and without clipping, so points outside the scale land outside the
 * box.
 */
#include "sim/live/tuning_drawing.h"

namespace vm {

DrawPoint MapToBox(const UserScale& scale, DrawPoint p, double boxLeft, double boxTop,
                   double boxWidth, double boxHeight) {
  return {boxLeft + (p.x - scale.left) / scale.width * boxWidth,
          boxTop + (p.y - scale.top) / scale.height * boxHeight};
}

}  // namespace vm
