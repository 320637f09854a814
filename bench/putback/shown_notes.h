#pragma once
// What the results window shows of a test's run beyond its figures: the
// notes (text, summary, the panel's caption and colour), the marks of
// figures that are not physical (the points struck through, the peaks and
// averages drawn from them, the peak label), the names of the torque and
// power rows, and the headings printed over the results and over their
// analysis report. The put-back sweep takes it at the run and again after
// the test is put back, and tells what differs.
#include <bitset>
#include <string>
#include <vector>

#include "results/results_context.h"
#include "results/results_view.h"
#include "sim/table/results_table.h"

namespace vm::bench {

struct ShownNotes {
  ResultNotes notes;
  std::bitset<kResultColumnCount> notPhysicalPoints;
  PeakSummary peaks;  // only the marks are compared: the figures come from the grid
  std::string peakLabel;
  // The torque and power rows' names, as the grid shows them and as the
  // output labels (graphs, exports) give them: "Brk Tq, ft lb | Brake HP".
  std::string rowNames;
  // The printed results report's heading and the analysis report's, the
  // date and time (and the analysis report's page count) left out; "none"
  // where nothing could be printed.
  std::string printoutHeading;
  std::string analysisHeading;
  // Where the marks go beyond the grid's points: each cell marked
  // ("row@column"), the printed results report's lines that tell them,
  // and the graph's crossed points of each row with a mark
  // ("row:columns").
  std::string cellMarks;
  std::string printedMarks;
  std::string graphMarks;
};

// Every figure of the results shown that its row's bounds leave out and
// its medium does not mark (the grid's cells, the peaks and averages, the
// graph's points, the printed results report's words), one line each;
// empty when each is marked wherever it is shown.
std::vector<std::string> UnmarkedFigures(const ResultsContext& context);

ShownNotes ShownNotesOf(const ResultsContext& context);

// Each difference of `back` from `atRun`, in words with both sides; empty
// when the test shows what its run showed.
std::vector<std::string> NotesDifferences(const ShownNotes& atRun, const ShownNotes& back);

// The marks of a peak summary as text: "PkTq PkHP" for those marked, "none".
std::string PeakMarks(const PeakSummary& peaks);

}  // namespace vm::bench
