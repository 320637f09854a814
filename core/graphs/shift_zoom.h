#pragma once
// Shifting and zooming the plot's scales: the toolbar's requests (one
// major division, four with Shift held), turned once into a zoom window
// so that later redraws (grid, style, a hidden line) do not move the
// scales again; the zoom box dragged on the plot; the fine grid's minor
// divisions; and the window's layout when it is resized.
#include <array>
#include <optional>

#include "graphs/axis_plan.h"
#include "graphs/graph_state.h"

namespace vm {

// The toolbar's shift and zoom buttons (indices 6..13).
inline constexpr int kFirstShiftZoomButton = 6;
inline constexpr int kLastShiftZoomButton = 13;

// Records the request of toolbar button `button` (6..13): the view is
// zoomed, the step is 1 division (4 with Shift) on the axis the button
// names. Any other button changes nothing and answers false.
bool RequestShiftZoom(GraphState& state, int button, bool shiftHeld);

// The limits a pending request gives, from the axes shown now, for a plot
// of `type`: X upper, X lower, value upper, value lower (ZoomWindow's
// order). Area, bar, tape and 3-D graphs keep the axes shown.
std::array<double, 4> ShiftZoomWindow(const GraphState& state, const AxisPlan& shown,
                                      GraphType type);

// Turns a pending request into the zoom window, from the axes shown now,
// and clears it: the request is applied once. Nothing happens without a
// request.
void ApplyShiftZoomRequest(GraphState& state, const AxisPlan& shown);

// A zoom box dragged on the plot between two corners in data units, in
// either direction: the zoom window with its corners in order, the view
// zoomed and any toolbar request dropped.
void ZoomToBox(GraphState& state, double x1, double value1, double x2, double value2);

// Minor divisions per major division of `step` data units on an axis of
// `majorDivisions`; 0 (no fine grid) for a step of 0 or not finite.
int FineGridMinorDivisions(double step, int majorDivisions);

// The graph window's parts after a resize, twips.
struct GraphWindowParts {
  int top = 0;
  int toolbarWidth = 0;
  int plotWidth = 0, plotHeight = 0;
  int legendLeft = 0, legendWidth = 0, legendHeight = 0;
};

// The parts for a window of width x height twips; nothing for a window
// no larger than its design size, which keeps the design layout.
std::optional<GraphWindowParts> ResizedGraphWindowParts(int width, int height);

}  // namespace vm
