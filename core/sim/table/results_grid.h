#pragma once
// The texts of the results grid, kept apart from any widget: the run writes
// cells into it as each RPM point is reduced, the results display adds
// titles, chain averages and best marks, and saving, the peak summary and
// the definitions read it back. A window shows it through a listener.
#include <string>
#include <string_view>
#include <vector>

namespace vm {

class ResultsGridListener {
 public:
  virtual ~ResultsGridListener() = default;
  virtual void CellChanged(int row, int column) = 0;
  // Rows or columns were added or removed.
  virtual void ShapeChanged() = 0;
};

class ResultsGrid {
 public:
  // A single run's shape: 60 rows by 21 columns (titles and 20 points).
  ResultsGrid() : ResultsGrid(60, 21) {}
  ResultsGrid(int rows, int columns);

  int Rows() const { return rows_; }
  int Columns() const { return columns_; }
  // Changes the shape; cells that still fit keep their texts, new cells
  // are empty.
  void SetShape(int rows, int columns);
  // Every cell empty, the shape kept.
  void Clear();

  // Empty outside the grid.
  const std::string& Text(int row, int column) const;
  // False (nothing stored) outside the grid, as the grid control refuses
  // a row or column it does not have.
  bool SetText(int row, int column, std::string_view text);

  // The run enables the grid while it writes a point and disables it after.
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled) { enabled_ = enabled; }

  // Not owned; nullptr for none.
  void SetListener(ResultsGridListener* listener) { listener_ = listener; }

 private:
  int rows_;
  int columns_;
  std::vector<std::string> cells_;
  bool enabled_ = true;
  ResultsGridListener* listener_ = nullptr;
};

}  // namespace vm
