// The rules on the graph state's sets.
#include "graphs/graph_state.h"

#include <algorithm>

namespace vm {

void ApplyChainRules(GraphState& state) {
  state.ComparisonFlag = 1;
  state.CycleGraphFlag = 0;
  state.SingleGraphFlag = 1;
  state.SingleRpmType = std::min(state.SingleRpmType, 1);
  state.MultiRpmFlag = 0;
}

int MultiRpmSetCount(const GraphState& state) {
  int count = 0;
  while (count < kMaxMultiRpmSets && state.MultiRpmList[count] != 0) ++count;
  return count;
}

}  // namespace vm
