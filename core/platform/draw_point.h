#pragma once
// A point of a drawing in the drawing's own units, as the live display's
// sketches and the See-Engine and layout drawing lists place their pieces.

namespace vm {

struct DrawPoint {
  double x = 0;
  double y = 0;
};

}  // namespace vm
