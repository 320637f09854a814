#pragma once
// The preview of a flow-bench test that the test browser shows for the test
// clicked: the chosen file, the intake and exhaust panels (valves, valve
// diameter, peak flow corrected to the preview pressure, the first port's
// texts), the heading with the head number, and the test's comments.
#include <string>

#include "examples/flow_bench_file.h"

namespace vm {

struct FlowBenchPreview {
  std::string chosenFile = "Chosen File: ";
  std::string intake;  // lines broken by lone CRs
  std::string exhaust;
  std::string heading;
  std::string comments;
};

// The preview of `test` read from `fileName`, its peak flows corrected from
// 28" to `pressure` inches of water.
FlowBenchPreview PreviewFlowBenchTest(const FlowBenchTest& test, const std::string& fileName,
                                      int pressure);

}  // namespace vm
