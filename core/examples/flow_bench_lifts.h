#pragma once
// One side of a flow-bench test (intake or exhaust) gathered into its lift
// table: every reading of the side's ports merged by lift, in ascending
// order, with the unusual readings listed for the user and kept out of the
// averages (all but flow through a closed valve).
#include <string>
#include <vector>

#include "examples/flow_bench_file.h"

namespace vm {

inline constexpr int kFlowBenchIntake = 0;
inline constexpr int kFlowBenchExhaust = 1;
// A side's table holds at most this many different lifts.
inline constexpr int kFlowBenchMaxLifts = 101;
// CFM: no port flows more; a higher reading is unusual and left out.
inline constexpr double kFlowBenchHighestFlow = 5000;
// Inches: no valve lifts further; a reading at a higher lift, or at a lift
// below 0 (a slip of the keyboard, a damaged file), is unusual and gets no
// row of the table.
inline constexpr double kFlowBenchHighestLift = 2;
// Unusual readings beyond this many are neither listed nor counted.
inline constexpr int kFlowBenchListedUnusual = 10;

struct LiftRow {
  int count = 0;    // readings averaged into the row
  double lift = 0;  // inches
  double flow = 0;  // CFM: the sum of the readings, later their average
  int mark = 0;     // 1 a candidate for the flow table, 2 chosen
};

struct FlowBenchSide {
  std::vector<LiftRow> rows;  // ascending lift
  int unusualCount = 0;
  std::string list;  // one line per unusual reading, each ending in CR
  std::string countText;
  bool tooManyLifts = false;  // more than kFlowBenchMaxLifts different lifts
};

// Gathers side `side` (ports side, side + 2, ...) of `test`.
FlowBenchSide CheckUnusualFlowData(const FlowBenchTest& test, int side);

// The question asked before a side with unusual readings is used.
inline constexpr const char* kUnusualDataTitle = "Unusual Data Omitted from Averages";
std::string UnusualDataQuestion(const FlowBenchSide& side);

}  // namespace vm
