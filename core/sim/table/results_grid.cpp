/*
 * Keeps the grid's texts in one flat vector, row after row, with cell (r, c) at r * columns_ + c.
 * Reads and writes check their bounds first, and changes are reported to the listener, if one is
 * set, once the new state is stored.
 */
#include "sim/table/results_grid.h"

#include <algorithm>

namespace vm {

ResultsGrid::ResultsGrid(int rows, int columns)
    : rows_(std::max(rows, 0)),
      columns_(std::max(columns, 0)),
      cells_(static_cast<std::size_t>(rows_) * columns_) {}

void ResultsGrid::SetShape(int rows, int columns) {
  rows = std::max(rows, 0);
  columns = std::max(columns, 0);
  if (rows == rows_ && columns == columns_) return;
  // The column count is part of every index, so the texts must be moved cell by cell: going from
  // 21 to 25 columns takes cell (1, 0) from index 21 to 25.
  std::vector<std::string> cells(static_cast<std::size_t>(rows) * columns);
  for (int r = 0; r < std::min(rows, rows_); ++r)
    for (int c = 0; c < std::min(columns, columns_); ++c)
      cells[static_cast<std::size_t>(r) * columns + c] =
          std::move(cells_[static_cast<std::size_t>(r) * columns_ + c]);
  cells_ = std::move(cells);
  rows_ = rows;
  columns_ = columns;
  if (listener_) listener_->ShapeChanged();
}

void ResultsGrid::Clear() {
  for (auto& cell : cells_) cell.clear();
  if (listener_) listener_->ShapeChanged();
}

const std::string& ResultsGrid::Text(int row, int column) const {
  // Static, so the reference handed back for an outside cell outlives the call.
  static const std::string kEmpty;
  if (row < 0 || row >= rows_ || column < 0 || column >= columns_) return kEmpty;
  return cells_[static_cast<std::size_t>(row) * columns_ + column];
}

bool ResultsGrid::SetText(int row, int column, std::string_view text) {
  if (row < 0 || row >= rows_ || column < 0 || column >= columns_) return false;
  cells_[static_cast<std::size_t>(row) * columns_ + column] = std::string(text);
  if (listener_) listener_->CellChanged(row, column);
  return true;
}

}  // namespace vm
