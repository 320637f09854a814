#pragma once
// Shows the marks of figures that are not physical on the results window:
// the grid's cells of such a point struck through, and the peak label's
// figures drawn from one. Each mark is also told in words, as the tip and
// as what a screen reader reads, never by colour alone.
#include <string>

#include "results/results_view.h"

class QLabel;
class QTableWidgetItem;

namespace vm {

// Marks, or unmarks, the item of a grid cell at a point whose figures are
// not physical, in its look, tip and what a screen reader reads; the
// point's RPM (`rpmRow`), which the user chose, is neither struck nor
// heard so: its tip tells of the column.
void ShowNotPhysicalMark(QTableWidgetItem& item, bool marked, bool rpmRow);

// Marks, or unmarks, the item of a peak or an average shown apart from its
// table (the history log's), drawn from a point whose figures are not
// physical: struck through, and said so in its tip and what a screen
// reader reads, in the peak label's words.
void ShowNotPhysicalPeakCell(QTableWidgetItem& item, bool marked);

// Fills the peak label with `text`, its figures drawn from points that are
// not physical struck through, each heard with its mark in the label's
// spoken name, and says which in its tip and description.
void ShowPeakLabel(QLabel& label, const std::string& text, const PeakSummary& peaks);

}  // namespace vm
