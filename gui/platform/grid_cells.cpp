#include "platform/grid_cells.h"

#include <QStyle>
#include <QTableWidget>

namespace vm {

int CellTextWidth(const QTableWidget* grid, QString text) {
  text.remove(QChar(0));
  // The grid sets a cell's text in from each side by the focus frame's
  // margin and one pixel, and draws its line at the cell's right edge. The
  // text is laid out at fractions of a pixel, which the whole-pixel advance
  // rounds away: one pixel more keeps it from being cut short.
  const int margin = grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1;
  return grid->fontMetrics().horizontalAdvance(text) + 2 * margin + 2;
}

}  // namespace vm
