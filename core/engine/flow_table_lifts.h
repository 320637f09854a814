#pragma once
// The lifts a flow table holds, as its editor makes them: a typed lift up to
// 3 in, or an L/D of up to 1.0 of the valve's diameter, written to the
// thousandth (4.000 for a 4 in valve). The check before a run holds a table
// to them, and the signs of a moved line take a lift beyond them for a
// reading out of place.
#include "engine/engine_data.h"

namespace vm {

inline constexpr double kHighestTypedLift = 3;  // in

// A head side's valve diameter in inches (0 intake, 1 exhaust); a metric
// engine holds it in millimetres.
double ValveDiameterInches(const EngineData& engine, int side, bool millimetres);

// The largest lift the flow table makes at a side's valve, in inches.
double HighestFlowTableLift(const EngineData& engine, int side, bool millimetres);

}  // namespace vm
