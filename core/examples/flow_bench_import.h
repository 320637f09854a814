#pragma once
// Turning a flow-bench test into the current engine's head: the check that
// asks about unusual readings before anything changes, and the import that
// averages both sides, writes the valve and port specs, the flow
// coefficients, the test pressures and the head flow table, and adds the
// comments and name the user chose.
#include <array>
#include <string>

#include "engine/engine_data.h"
#include "examples/flow_bench_file.h"

namespace vm {

// The import options, one per box of the options window (1 = ticked).
enum FlowImportOption : int {
  kImportTestComments = 0,
  kImportHeadComments = 1,
  kImportHeadNumber = 2,
  kImportCustomer = 3,
  kImportEraseHeadName = 5,
  kImportEraseComments = 6,
  kImportBlankOut = 7,
};
using FlowImportOptions = std::array<int, 11>;

// Gathers both sides (exhaust first) and asks, for each side with unusual
// readings, whether to use the test anyway. False when the user declined
// either side or the test cannot be used (the message then names it).
bool CheckFlowBenchTest(const FlowBenchTest& test, const std::string& fileName);

// Imports the test into `engine`. Valve and port sizes are written in
// millimetres when `metric`; lifts, flows and the coefficients stay in
// inches. A side with no reading fit for the table keeps its coefficient
// and the user is told. The head is marked changed, so the question about
// saving it protects the import. False, with the engine as it was and the
// message shown, when the test cannot be used.
bool ImportFlowBenchHead(const FlowBenchTest& test, const std::string& fileName,
                         const FlowImportOptions& options, bool metric, EngineData& engine);

}  // namespace vm
