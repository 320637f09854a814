#pragma once
// The pictures on the graph window's toolbar buttons, drawn here rather
// than shipped as files: each is a few strokes on a 16 x 16 grid, so it
// stays readable at the button's small size and sharp on dense screens.
#include <QIcon>

namespace vm {

// The picture of toolbar button `index` (0..19); buttons 14 and 15 carry
// captions instead and get an empty icon.
QIcon GraphToolbarIcon(int index);

}  // namespace vm
