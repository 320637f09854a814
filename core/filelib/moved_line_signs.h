#pragma once
// Signs in an engine's values that lines of the file it was read from
// moved: a line left out, written twice or split puts every later value one
// place on, a lift among the readings, a reading among the lifts, a
// setting's value in a place no setting uses. None of them is proof, since
// a hand edit may leave anything anywhere: the opener names the file line
// of the first sign it finds, the check before a run names the setting and
// asks whether to go on. Both read them from the values, so a value the
// user mends is no sign any more.
#include <optional>
#include <string>
#include <vector>

#include "engine/engine_data.h"

namespace vm {

enum class SignPlace {
  Slot,         // spec slot `slot`
  FlowLift,     // the lift of flow-table row `row` of side `side`
  FlowReading,  // the reading of that row
  FlowHeader,   // heading line `row` (0..2) above the table of side `side`
};

struct MovedLineSign {
  SignPlace place = SignPlace::Slot;
  int slot = -1;
  int side = 0;        // 0 intake, 1 exhaust
  int row = 0;         // 0..7
  std::string value;   // the text there, as stored
  std::string reason;  // what the value shows, in words, as a clause
};

// Every sign in `engine`, in the order slots, flow-table headings, then the
// flow table by side and row. `millimetres`: the valve diameters are in millimetres (lifts
// always are in inches). The comments that follow the exhaust flow table in
// a file, the engine's own and the head's, are read for a reading pushed
// out of the table.
std::vector<MovedLineSign> FindMovedLineSigns(const EngineData& engine, bool millimetres);

// The flow coefficient the flow table shows for row `row` of side `side`:
// nothing for a row without a reading or a head without a valve diameter.
std::optional<double> FlowRowCoefficient(const EngineData& engine, int side, int row,
                                         bool millimetres);

}  // namespace vm
