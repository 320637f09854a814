/*
 * Turns the results table into grid text: the shape is set first, then a chain's averages, the row
 * heights, the titles with the cells, and last the marks on the best averages. FillResultsGrid
 * runs these steps, and their order matters: the means must be in the table before its cells are
 * copied, and the titles must stand in column 0 before the best rows can be found by them.
 */
#include "results/results_grid_fill.h"

#include "platform/number_forms.h"
#include "platform/text_case.h"
#include "results/test_results_file.h"
#include "sim/table/result_row_titles.h"
#include "sim/table/result_rows.h"

namespace vm {
namespace {

constexpr int kGridColumns = 21;
constexpr int kAverageColumnCount = 22;
constexpr int kSingleTitledRows = 50;

// A cell the run never wrote since the table was erased shows nothing.
std::string ShownCell(const RunResults& results, int column, int row) {
  if (!ResultCellWritten(results, column, row)) return {};
  return results.ResultsTable[column][row];
}

std::string SingleRunTitle(const ResultsContext& ctx, int r) {
  // Saved tests are found by this title of their RPM row.
  if (r == row::RpmRow) return "Engine RPM";
  std::string title =
      EngineDependentRowTitle(r, ctx.shell.SuperchargedFlag == 1, ctx.shell.FuelInjectedFlag == 1);
  if (!title.empty()) return title;
  // Engine-dependent titles come first and may name a row of any number; the plain labels are
  // looked up for rows 0 to 49 alone, and later rows stay untitled.
  if (r >= kSingleTitledRows) return {};
  return ctx.names.OutputLabels[static_cast<std::size_t>(r)];
}

// Fewer decimals as the mean grows: 13.5 is given two, 150 one and 410 none.
std::string MeanText(double m) {
  if (m < 20) return FormatMask(m, "####.00");
  if (m < 200) return FormatMask(m, "####.0");
  return FormatMask(m, "#######");
}

}  // namespace

int AddChainAverages(RunResults& results, ResultsGrid& grid) {
  int averageColumn = 0;
  for (int r = 0; r < kResultRowCapacity; ++r) {
    double sum = 0;
    int count = 0;
    int c = 1;
    for (;; ++c) {
      // The bound is tested first, so that a row with every point filled stops at the column past
      // the table instead of reading it.
      const bool empty = c == kResultColumnCount || LeadingNumber(results.ResultsTable[c][r]) == 0;
      if (empty) break;
      sum += LeadingNumber(results.ResultsTable[c][r]);
      ++count;
    }
    // A row whose first point is blank or zero gets no mean, which also keeps the division below
    // from a count of 0. With values in columns 1 to 3, c ends at 4 and the count is 3.
    if (c == 1) continue;
    const std::string text = r == 0 ? std::string("Avg") : MeanText(sum / count);
    // The RPM row alone decides the column returned; a row that stopped early has its mean further
    // left, where MarkBestAverages does not look.
    if (r == 0) averageColumn = c;
    if (c < kResultColumnCount) SetResultCell(results, c, r, text);
    grid.SetText(r, c, text);
  }
  return averageColumn;
}

void MarkBestAverages(ResultsGrid& grid, int averageColumn) {
  if (averageColumn <= 0) return;
  double bestTorque = 0, bestPower = 0;
  int torqueRow = 0, powerRow = 0;
  for (int r = 0; r < kResultRowCapacity && r < grid.Rows(); ++r) {
    const std::string title = UpperCase(grid.Text(r, 0));
    const double value = LeadingNumber(grid.Text(r, averageColumn));
    if (title.find("TQ") != std::string::npos) {
      // Strictly greater, so the first of equal averages keeps the mark. A title holding both TQ
      // and HP counts as torque.
      if (value > bestTorque) {
        bestTorque = value;
        torqueRow = r;
      }
    } else if (title.find("HP") != std::string::npos) {
      if (value > bestPower) {
        bestPower = value;
        powerRow = r;
      }
    }
  }
  grid.SetText(torqueRow, averageColumn, grid.Text(torqueRow, averageColumn) + " *");
  grid.SetText(powerRow, averageColumn, grid.Text(powerRow, averageColumn) + " *");
}

std::vector<int> ResultRowHeights(const RunResults& results, const Preferences& prefs, int rows,
                                  bool chain) {
  std::vector<int> heights(static_cast<std::size_t>(std::max(rows, 0)), kRowShownHeight);
  // Before a run nothing is written yet, and nothing is collapsed for it.
  const bool powerWritten = ResultCellWritten(results, 1, row::PowerRow);
  for (int r = 0; r < rows; ++r) {
    const bool hidden = !chain && r < static_cast<int>(prefs.HiddenDataFlags.size()) &&
                        prefs.HiddenDataFlags[static_cast<std::size_t>(r)] == 1;
    const bool noData = powerWritten && r < kResultRowCapacity && !ResultCellWritten(results, 1, r);
    if (hidden || noData) heights[static_cast<std::size_t>(r)] = kRowCollapsedHeight;
  }
  return heights;
}

void FillResultsGrid(const ResultsContext& ctx) {
  const bool chain = ctx.shell.ChainFlag != 0;
  // A reference to the preferences themselves: clearing the flags below changes them for later
  // displays too, not just for this one.
  auto& hidden = ctx.prefs.HiddenDataFlags;
  int rows = kSingleRunGridRows;
  if (chain) {
    rows = kChainGridRows;
    ctx.results.ResultRowTitles[0] = "Engine RPM";
  } else if (hidden[row::RpmRow] == 1 || hidden[row::TorqueRow] == 1 ||
             hidden[row::PowerRow] == 1) {
    // RPM, torque and power can not be hidden: marking one shows every row.
    for (int r = 0; r < kSingleRunGridRows; ++r) hidden[static_cast<std::size_t>(r)] = 0;
  }
  ctx.grid.SetShape(rows, kGridColumns);

  const bool averages = chain && ctx.shell.ChainAverageFlag == 1;
  int averageColumn = 0;
  if (averages) {
    ctx.grid.SetShape(rows, kAverageColumnCount);
    averageColumn = AddChainAverages(ctx.results, ctx.grid);
  }

  ctx.view.RowHeights = ResultRowHeights(ctx.results, ctx.prefs, rows, chain);
  // Column 20 either way (22 - 2 or 21 - 1). Column 21 holds means that are in the grid alone, and
  // copying cells into it would wipe them.
  const int lastColumn = ctx.grid.Columns() - (averages ? 2 : 1);
  for (int r = 0; r < rows; ++r) {
    ctx.grid.SetText(
        r, 0,
        chain ? ctx.results.ResultRowTitles[static_cast<std::size_t>(r)] : SingleRunTitle(ctx, r));
    for (int c = 1; c <= lastColumn; ++c) ctx.grid.SetText(r, c, ShownCell(ctx.results, c, r));
  }
  // Last, since the copying above would overwrite a mark set in columns 1 to 20.
  if (averages) MarkBestAverages(ctx.grid, averageColumn);
}

}  // namespace vm
