/*
 * Turns the chosen overlay into the state's flags; only MarkedTests sets ComparisonFlag, and the
 * other choices leave it as it was.
 */
#include "graphs/history_overlay.h"

namespace vm {

void ChooseHistoryOverlay(GraphState& state, HistoryOverlay overlay) {
  switch (overlay) {
    case HistoryOverlay::MarkedTests:
      state.LastTestOverlayFlag = 0;
      state.ComparisonFlag = 1;
      break;
    case HistoryOverlay::CurrentOnly:
      state.LastTestOverlayFlag = 0;
      break;
    case HistoryOverlay::CurrentAndLast:
      state.LastTestOverlayFlag = 1;
      break;
  }
}

}  // namespace vm
