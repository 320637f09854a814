#pragma once
// The single data graph picker's logic: the data types it offers for the
// graph kind on screen (the 26 cycle channels, or the 50 results rows after
// RPM, whose last is empty), the entry and X axis it starts on, and storing
// a pick. List positions are what the graph state keeps: RPM entry i is
// results row i + 1, cycle entry i is cycle channel i.
#include <string>
#include <vector>

#include "engine/name_tables.h"
#include "graphs/graph_state.h"

namespace vm {

struct SinglePickerList {
  bool cycle = false;  // the X-axis choice is shown
  std::vector<std::string> entries;
  int selected = 0;  // the entry of the type stored now
  int xAxis = 0;     // CycleXAxis: 0 crank degrees, 1 cylinder volume, 2 time
  int listHeightTwips = 0;
};

SinglePickerList SinglePickerEntries(const GraphState& state, const NameTables& names);

// True for an entry that can be picked: every cycle channel, every RPM
// entry but the empty last one (no results row stands behind it).
bool SinglePickable(const GraphState& state, int entry);

// Stores entry `entry` (and on cycle graphs the X axis `xAxis`, -1 for
// none chosen) as the single graph's type and switches to single graphs.
// False, with nothing stored, for an entry that cannot be picked.
bool AcceptSingleDataType(GraphState& state, int entry, int xAxis);

}  // namespace vm
