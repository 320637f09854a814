// One cursor step on a full cycle graph: 7 tests of 4 types (28 lines of
// 180 crank-degree points), the step to the next point and the readout of
// every line, as a toolbar click costs before the overlay is painted.
#include <benchmark/benchmark.h>

#include <cmath>

#include "graphs/cursor_readout.h"

namespace {

void BM_CursorStepOnCycleGraph(benchmark::State& bench) {
  vm::GraphState state;
  state.TypesPerTest = 4;
  state.GraphTestCount = 7;
  vm::GraphPlot plot;
  plot.pointsPerSet = vm::kCyclePointsPerSet;
  for (int m = 1; m <= 28; ++m) {
    vm::GraphSet set;
    for (int k = 0; k < vm::kCyclePointsPerSet; ++k) {
      const float deg = -360.0f + 4.0f * k;
      set.points.push_back({static_cast<float>(100 * std::sin(deg / 57.3) + m), deg, false});
    }
    plot.sets.push_back(set);
    state.LineTypeNames[m - 1] = "Cyl Pres x .1";
  }
  state.window.DataXMin = -360;
  state.window.DataXMax = 356;
  vm::GraphCursor cursor;
  int start = 1;
  cursor.x = -360;
  vm::ReadCursorValues(plot, state, "#####.0", cursor, start);
  for (auto _ : bench) {
    auto k = vm::StepCursor(plot, state, -360, 356, vm::CursorDirection::Right, false, cursor);
    if (!k) {
      cursor.x = -360;
      cursor.pointIndex.fill(1);
      k = 1;
    }
    int from = *k;
    vm::ReadCursorValues(plot, state, "#####.0", cursor, from);
    benchmark::DoNotOptimize(cursor.valueTexts[28]);
  }
}
BENCHMARK(BM_CursorStepOnCycleGraph);

}  // namespace
