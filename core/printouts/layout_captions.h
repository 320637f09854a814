#pragma once
// The captions of the layout drawing: each part's count and dimensions as the
// window shows them beside the part, with the inch mark whatever the units
// the specs are held in.
#include "printouts/layout_drawing.h"
#include "printouts/layout_specs.h"

namespace vm {

// Writes the captions of `side`'s valves, ports, runners and taper and, for
// the exhaust side, of its further sections and collector, with the tops of
// the two exhaust captions that move. A side without a valve/port choice
// gets no captions.
void WriteLayoutCaptions(const LayoutSideSpecs& side, LayoutDrawing& drawing);

}  // namespace vm
