#pragma once
// How wide a grid's column must be for a cell's text to show whole.
#include <QString>

class QTableWidget;

namespace vm {

// The width a cell of `grid` needs for `text`: the text in the grid's
// font, the style's margin on each side and the grid line at its right.
int CellTextWidth(const QTableWidget* grid, QString text);

}  // namespace vm
