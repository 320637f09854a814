// The full printed report of a long chain table (111 rows by 20 RPM
// points) with its definitions, drawn on the recording canvas: the cost of
// the report's own layout work, without a printer.
#include <benchmark/benchmark.h>

#include "printouts/recording_canvas.h"
#include "support/printouts/report_bench_input.h"

namespace {

void BM_ReportOfALongChainTable(benchmark::State& state) {
  vm::bench::ReportBenchInput input;
  for (auto _ : state) {
    vm::RecordingCanvas canvas;
    benchmark::DoNotOptimize(input.Print(canvas));
    benchmark::DoNotOptimize(canvas.Ops().size());
  }
}
BENCHMARK(BM_ReportOfALongChainTable)->Unit(benchmark::kMillisecond);

}  // namespace
