#pragma once
// A bounds table apart from the program's rule (sim/table/figure_bounds.h
// and impossible_points.h), written again from the physics alone, by which
// the sweeps and a test judge the marks of figures that are not physical:
// every figure this table finds outside must be marked wherever it is
// shown. It reads the engine's specs and the point's own figures, and
// shares no code with the rule but the program's weather (the station
// pressure and the inlet air of the specs).
#include <string>
#include <vector>

#include "engine/engine_data.h"
#include "sim/table/results_table.h"

namespace vm::bench {

// A figure outside its bound: the row, and the bound in words with the
// figure and the bound's value.
struct OracleFinding {
  int row = 0;
  std::string why;
};

// The figures of point `column` (from 1) of `results`, made by the engine
// of `specs`, that no engine so fed can give.
std::vector<OracleFinding> OracleOutside(const RunResults& results, const EngineData& specs,
                                         int column);

}  // namespace vm::bench
