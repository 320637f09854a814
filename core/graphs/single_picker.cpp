// The single data graph picker; see single_picker.h.
#include "graphs/single_picker.h"

namespace vm {
namespace {

constexpr int kCycleEntries = 26;
constexpr int kRpmEntries = 50;

bool Cycle(const GraphState& state) { return state.CycleGraphFlag == 1; }

// Bounds both the starting selection and the range of picks.
int Entries(const GraphState& state) { return Cycle(state) ? kCycleEntries : kRpmEntries; }

}  // namespace

SinglePickerList SinglePickerEntries(const GraphState& state, const NameTables& names) {
  SinglePickerList list;
  list.cycle = Cycle(state);
  if (list.cycle) {
    list.listHeightTwips = 2800;
    for (int i = 0; i < kCycleEntries; ++i) list.entries.push_back(names.CycleNames[i]);
    list.selected = state.SingleCycleType;
    list.xAxis = state.CycleXAxis;
  } else {
    list.listHeightTwips = 3735;
    // Labels are read from 1, so entry 0 shows OutputLabels[1] and entry 49 shows
    // OutputLabels[50].
    for (int i = 1; i <= kRpmEntries; ++i) list.entries.push_back(names.OutputLabels[i]);
    list.selected = state.SingleRpmType;
  }
  // A stored type outside the list opens on entry 0; the state itself is not corrected.
  if (list.selected < 0 || list.selected >= Entries(state)) list.selected = 0;
  return list;
}

bool SinglePickable(const GraphState& state, int entry) {
  const int last = Entries(state) - 1;
  // On RPM graphs last is 49, so 48 is the highest entry accepted; cycle graphs accept 0 to 25.
  return entry >= 0 && (Cycle(state) ? entry <= last : entry < last);
}

bool AcceptSingleDataType(GraphState& state, int entry, int xAxis) {
  if (!SinglePickable(state, entry)) return false;
  state.SingleGraphFlag = 1;
  if (Cycle(state)) {
    state.SingleCycleType = entry;
    // An axis outside 0 to 2 leaves the stored one in place, while the entry is still stored.
    if (xAxis >= 0 && xAxis <= 2) state.CycleXAxis = xAxis;
  } else {
    state.SingleRpmType = entry;
  }
  return true;
}

}  // namespace vm
