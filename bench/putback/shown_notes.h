#pragma once
// What the results window shows of a test's run beyond its figures: the
// notes (text, summary, the panel's caption and colour) and the marks of
// figures that are not physical (the points struck through, the peaks and
// averages drawn from them, the peak label). The put-back sweep takes it at
// the run and again after the test is put back, and tells what differs.
#include <bitset>
#include <string>
#include <vector>

#include "results/results_view.h"
#include "sim/table/results_table.h"

namespace vm::bench {

struct ShownNotes {
  ResultNotes notes;
  std::bitset<kResultColumnCount> notPhysicalPoints;
  PeakSummary peaks;  // only the marks are compared: the figures come from the grid
  std::string peakLabel;
};

ShownNotes ShownNotesOf(const ResultsView& view);

// Each difference of `back` from `atRun`, in words with both sides; empty
// when the test shows what its run showed.
std::vector<std::string> NotesDifferences(const ShownNotes& atRun, const ShownNotes& back);

// The marks of a peak summary as text: "PkTq PkHP" for those marked, "none".
std::string PeakMarks(const PeakSummary& peaks);

}  // namespace vm::bench
