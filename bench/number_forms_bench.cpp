// Result tables format thousands of cells per run; keep the masks cheap.
#include <benchmark/benchmark.h>

#include "platform/number_forms.h"

static void BM_FormatWithDecimals(benchmark::State& state) {
  double v = 123.456;
  for (auto _ : state) {
    benchmark::DoNotOptimize(vm::FormatWithDecimals(v, 2));
    v += 0.001;
  }
}
BENCHMARK(BM_FormatWithDecimals);

static void BM_LeadingNumber(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(vm::LeadingNumber(" 4.030 in"));
}
BENCHMARK(BM_LeadingNumber);
