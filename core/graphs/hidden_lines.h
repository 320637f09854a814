#pragma once
// Hiding graph lines and making one flash: a line is hidden by flagging
// its real points missing, so the plot leaves it out and the cursor steps
// over it. A line's real points are counted once after a load, before any
// hiding, so hiding and showing never touch the filler points that end a
// shorter test. The marks (HiddenLines) outlive "Show All Graph Lines", so
// "Hide Some Graph Lines" hides the same lines again.
#include "graphs/graph_plot.h"
#include "graphs/graph_state.h"

namespace vm {

// Real points of line n (1-based): the last point not flagged missing,
// counted once and kept in LinePointCounts.
int RealPointCount(const GraphPlot& plot, GraphState& state, int line);

// Line n (1-based) is off the plot by its mark: marked, and the marks in
// force. A flash takes a line off for moments without marking it.
bool LineHidden(const GraphState& state, int line);

// Flags points 1 .. the real count of line n as missing (hidden) or not.
void SetLinePointsHidden(GraphPlot& plot, GraphState& state, int line, bool hidden);

// Applies (mode 1) or lifts (mode 0) every mark at once; HideLinesMode
// becomes the mode. True when at least one line is marked.
bool SetHiddenLines(GraphPlot& plot, GraphState& state, int mode);

// A right click on line n's legend row: a new selection starts when the
// marks were not in force, then line n's mark toggles and the line is
// hidden or shown by it.
void ToggleHiddenLine(GraphPlot& plot, GraphState& state, int line);

// The legend row a press at view Y hits: the first line whose row middle
// lies within half a row step; 0 for none.
int LegendRowAt(const std::array<int, kSetTableSize + 1>& rowY, int rowStep, int lineCount,
                double y);

}  // namespace vm
