/*
 * Stores run results as fixed-width texts and tells written cells from erased ones by a NUL
 * marker. The constructor erases at once, so each cell has its full width before it is first read.
 */
#include "sim/table/results_table.h"

#include "platform/number_forms.h"

namespace vm {
namespace {

std::string Fixed(std::string_view text, std::size_t width) {
  // Cuts first, then pads: at width 8 "12.5" gains four blanks and a ten-character text loses its
  // last two.
  std::string out(text.substr(0, width));
  out.resize(width, ' ');
  return out;
}

}  // namespace

RunResults::RunResults() { EraseResults(*this); }

// Leaves RpmPointCount, ResultRowCount, Status and VehicleLinkValue as they were; a caller that
// needs them reset must do it itself.
void EraseResults(RunResults& results) {
  for (auto& column : results.ResultsTable) column.fill(std::string(kResultCellWidth, '\0'));
  results.ResultRowTitles.fill(std::string());
  results.SpecialCalcLines.fill(std::string(kSpecialCalcLineWidth, ' '));
  results.AnalysisRefs = {};
  results.SaidCanNotRun.reset();
  results.StepFailed.reset();
  results.CouldNotHold.fill(std::string());
  results.Gas.fill(std::nullopt);
  results.Cures = {};
  results.NotesPrefs.reset();
  results.Specs.reset();
}

bool SetResultCell(RunResults& results, int column, int row, std::string_view text) {
  if (column < 0 || column >= kResultColumnCount || row < 0 || row >= kResultRowCapacity)
    return false;
  results.ResultsTable[column][row] = Fixed(text, kResultCellWidth);
  return true;
}

bool ResultCellWritten(const RunResults& results, int column, int row) {
  if (column < 0 || column >= kResultColumnCount || row < 0 || row >= kResultRowCapacity)
    return false;
  // Even an empty text is padded with blanks by SetResultCell, so it counts as written.
  return results.ResultsTable[column][row][1] != '\0';
}

// Unlike its neighbours this checks no bounds: the caller must pass a column in 0..20 and a row in
// 0..110.
double ResultCellNumber(const RunResults& results, int column, int row) {
  return LeadingNumber(
      results.ResultsTable[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)]);
}

bool SetSpecialCalcLine(RunResults& results, int index, std::string_view text) {
  if (index < 0 || index >= kSpecialCalcLineCount) return false;
  results.SpecialCalcLines[index] = Fixed(text, kSpecialCalcLineWidth);
  return true;
}

int ListedRowCount(const RunResults& results) {
  return results.Status.Failed() ? 0 : results.ResultRowCount;
}

}  // namespace vm
