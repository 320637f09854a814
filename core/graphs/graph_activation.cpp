// Sizing of the graph window and the state reset on every activation.
#include "graphs/graph_activation.h"

#include "settings/preferences.h"

namespace vm {

GraphWindowRect SizeGraphWindow(int screenWidth, int screenHeight, bool dotMatrixPrinter) {
  GraphWindowRect r{0, 0, 9615, 7230};
  if (screenHeight <= 7800 && screenWidth <= 10000) {
    r.left = (screenWidth - r.width) / 2;
    r.top = (screenHeight - r.height) / 2;
  } else if (dotMatrixPrinter) {
    r = {50, 300, screenWidth - 500, screenHeight - 500};
  } else {
    r = {50, 50, screenWidth - 100, screenHeight - 500};
  }
  return r;
}

std::string GraphWindowCaption(const std::string& engineFile, const std::string& testTitle) {
  return "Velmora Pro [" + engineFile + "]      " + testTitle;
}

void ResetLinePatterns(GraphState& state) {
  for (int n = 0; n < kSetTableSize; ++n) state.window.LinePatterns[n] = n % 5;
}

bool PrepareGraphActivation(GraphState& state, Preferences& prefs) {
  state.window.PrintBlackWhiteFlag = 0;
  ResetLinePatterns(state);
  state.HideLinesMode = 0;
  state.window.LineBlinkState = 0;
  int& font = prefs.Prefs[kPrefGraphLabelFont];
  if (font < 0 || font > 5) font = 0;
  state.window.LabelFontIndex = font;
  // Scales the user fixed (typed, zoomed or shifted) stay until they ask
  // for the full view or another graph is loaded (see the loader).
  if (state.GraphViewMode == 2) state.GraphViewMode = 0;
  if (state.GraphViewMode != 0) state.GraphViewMode = 1;
  // The cursor lies on its own layer above the plot: turning it off is all
  // that takes it down.
  const bool cursorWasOn = state.GraphCursorFlag == 1;
  state.GraphCursorFlag = 0;
  state.window.CursorUndrawnFlag = 0;
  return cursorWasOn;
}

}  // namespace vm
