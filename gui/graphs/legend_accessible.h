#pragma once
// What a screen reader finds in the graph's legend strip: a list whose items
// are the legend's rows, each named by its graph line (", hidden" after the
// name of a line taken off the plot), its description saying what Space
// does to it, focused while the keyboard stands on it, and with one action
// that hides or shows the line. The strip tells the reader of the row the
// keyboard moves to and of a line hidden or shown (graph_view.h).
namespace vm {

// Makes Qt build the legend strip's accessible list; once is enough.
void InstallLegendAccessibility();

}  // namespace vm
