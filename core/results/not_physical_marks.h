#pragma once
// How figures that are not physical are marked where the results are shown:
// the grid's cells of such a point, the peak label's figures drawn from one,
// and the printed results. The figures keep their texts; the marks are
// words beside them (tips, what a screen reader reads, a printed line), so
// that no one takes them for results, whatever colours the screen shows.
#include <string>
#include <vector>

#include "results/results_view.h"
#include "sim/table/figure_bounds.h"
#include "sim/table/results_grid.h"

namespace vm {

// What a screen reader reads for the text `cell` of a point whose figures
// are not physical: "-9492495, not physical".
std::string NotPhysicalCellSpoken(const std::string& cell);

// The tip of such a cell, and of its RPM.
std::string NotPhysicalCellTip();
std::string NotPhysicalRpmTip();

// A piece of the peak label: a peak ("PkTq=1675@3000"), an average
// ("Avg=651"), or the words between them, each figure with its mark.
struct PeakLabelPart {
  std::string text;
  bool notPhysical = false;
};

// The peak label `label` cut into its pieces, the figures marked as
// `peaks` says; a label of other words ("Not available for ...") is one
// piece, unmarked. Joined again, the pieces are the label.
std::vector<PeakLabelPart> MarkedPeakLabel(const std::string& label, const PeakSummary& peaks);

// "PkTq=1675@3000 and Avg=651 are not physical: ...": the marked figures
// of the label named; empty when none is marked.
std::string NotPhysicalPeaksSentence(const std::vector<PeakLabelPart>& parts);

// The RPMs of the marked points of the table "3000 and 4000", from its row
// of RPMs in grid `grid`; empty when none is marked.
std::string NotPhysicalRpms(const ResultsGrid& grid,
                            const std::bitset<kResultColumnCount>& notPhysical);

// The line a printout of the results puts under the peak summary: "Not
// physical, no results (see the Notes): the figures at 4000 and 5000 RPM;
// PkTq=... ."; empty when nothing shown is marked.
std::string NotPhysicalPrintedNote(const ResultsGrid& grid, const ResultsView& view);

// Told after a file whose format has no room for the marks was written
// from the results shown (the ASCII export): which figures it holds
// unmarked; empty when none is marked.
std::string NotPhysicalUnmarkedFileNote(const ResultsGrid& grid, const ResultsView& view);

// What the graph's cross over a point says, in the plot's corner and
// its legend's words.
std::string NotPhysicalGraphCaption();

// The marks of `results` as the view shows them: its points and its cells
// not physical by `bounds`, those of the engine that made them; none on a
// chain run's table.
void MarkNotPhysical(const RunResults& results, const FigureBounds& bounds, bool chain,
                     ResultsView& view);

// Whether the view marks the cell at `row` of grid column `column`.
bool NotPhysicalCell(const ResultsView& view, int row, int column);

}  // namespace vm
