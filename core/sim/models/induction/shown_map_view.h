#pragma once
// The view a run marks its operating points on when its own map flags name
// none: the map window installs itself here while it shows a run's map and
// removes itself when it closes, so no run marks a window that is gone.
#include "sim/models/induction/compressor_map.h"

namespace vm {

CompressorMapView*& ShownCompressorMapView();

}  // namespace vm
