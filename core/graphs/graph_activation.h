#pragma once
// What the graph window does to the graph state when it loads and each
// time it comes to the front, apart from drawing: its size and place in
// the window area, its caption, the line patterns, the label font, the
// view mode of a new graph and the cursor taken down.
#include <string>

#include "graphs/graph_state.h"

namespace vm {

struct Preferences;

struct GraphWindowRect {
  int left = 0, top = 0, width = 0, height = 0;  // twips
};

// The window's place on an area `screenWidth` x `screenHeight` twips: its
// design size centred on a small area, else filling it (leaving room for
// the dot-matrix printer's margins when that preference is on).
GraphWindowRect SizeGraphWindow(int screenWidth, int screenHeight, bool dotMatrixPrinter);

std::string GraphWindowCaption(const std::string& engineFile, const std::string& testTitle);

// Dash patterns 0, 1, 2, 3, 4 repeating from set 1.
void ResetLinePatterns(GraphState& state);

// Before the reload of an activation: print style off, patterns reset,
// no hidden lines or blinking, the label font from the preferences (one
// outside 0..5 is stored back as 0), scales just typed in force, and the
// cursor off. True when the cursor was on.
bool PrepareGraphActivation(GraphState& state, Preferences& prefs);

}  // namespace vm
