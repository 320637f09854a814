// The graph loader on a program folder as a busy user has it: the current
// results of 20 RPM points and 20 saved tests of 50 rows by 20 RPM points
// with their cycle data, all in the common list. Each load is what one
// activation of the graph window costs before anything is drawn.
#include <benchmark/benchmark.h>

#include <string>

#include "app/program_state.h"
#include "engine/name_tables.h"
#include "graphs/common_list_file.h"
#include "graphs/graph_data_loader.h"
#include "platform/number_forms.h"
#include "platform/program_folder.h"
#include "platform/text_file.h"
#include "saving/save_file.h"
#include "sim/run/record/cycle_data_file.h"
#include "support/scratch_program_folder.h"

namespace {

// Times graph loads and common list updates on made-up tests whose values follow from their row
// and column numbers. One GraphBench, built at the first call of Bench(), writes the saved tests
// to the scratch folder and fills the results grid, and the benchmarks share it. The common list
// and the plot type files on disk are shared too, so each benchmark writes the list it needs
// before its timed loop. Run() then loads one graph over and over and checks its number of sets at
// the end.
constexpr int kRows = 50;
constexpr int kPoints = 20;
constexpr int kSavedTests = 20;

// The points run from 2000 to 11500; k = 4 gives 3500, the RPM Comparison() asks for.
int Rpm(int k) { return 2000 + 500 * (k - 1); }  // k = 1..20

std::string TestFileText() {
  vm::TextWriter out;
  out.Line("VMPRO-QRV-DAT*3.30");
  for (int v : {kRows, kPoints, Rpm(1), Rpm(2)}) out.Line(vm::SignedText(v) + " ");
  out.Line("bench test");
  // Running to kRows itself gives the RPM row 0 and 50 value rows, each a label line followed by
  // 20 values. Row 2 at k = 3 is 2 * 10.5 + 3 = 24.0.
  for (int r = 0; r <= kRows; ++r) {
    out.Line(r == 0 ? "Engine RPM" : "Row " + std::to_string(r) + ", units");
    for (int k = 1; k <= kPoints; ++k) {
      out.Line(r == 0 ? std::to_string(Rpm(k)) : vm::FormatWithDecimals(r * 10.5 + k, 1));
    }
  }
  out.Line("-99999");
  return out.Bytes();
}

void WriteCycles(const std::filesystem::path& path) {
  vm::CycleDataFile file;
  file.Create(path);
  vm::CycleRecord record{};
  for (int r = 0; r < kPoints; ++r) {
    for (int s = 0; s < vm::kRecordedStepsPerCycle; ++s) {
      for (int f = 0; f < vm::kCycleRecordFields; ++f) record[f] = f * 10.0f + r + s * 0.5f;
      // Set after the fill loop, which would otherwise leave 10 + r + s / 2 in this field; step 3
      // gets 12.
      record[1] = 4.0f * s;
      file.Write(vm::CycleRecordNumber(r, s), record);
    }
  }
}

void WriteCommonList(const std::filesystem::path& folder, int entries) {
  vm::TextWriter out;
  for (int i = 0; i < entries; ++i) {
    // The modulo keeps to names the constructor saves files for: entry 19 names T20 and entry 20
    // names T1 again, so a longer list repeats tests.
    out.Line("BENCH\\T" + std::to_string(i % kSavedTests + 1) + " @ 3500 1/2/2026");
    out.Line("1");
  }
  vm::SaveFileAtomic(vm::CommonListPath(folder), out.Bytes());
}

// The scratch program folder with the tests and the current results.
struct GraphBench {
  vm::bench::ScratchProgramFolder folder;
  vm::ProgramState program;
  // Initialised from program, so it must stay declared after it.
  vm::ResultsContext ctx = vm::ProgramResultsContext(program);

  GraphBench() {
    program.folder = folder.path();
    vm::ReadNameFiles(ctx.folder, ctx.names);
    const std::string test = TestFileText();
    const std::string specs = *vm::ReadFileBytes(In("CURENGPR.QRV"));
    for (int t = 1; t <= kSavedTests; ++t) {
      const std::string base = "SAVEDDTA/BENCH/T" + std::to_string(t);
      vm::EnsureFolder(In("SAVEDDTA/BENCH"));
      vm::SaveFileAtomic(In(base + ".DAT"), test);
      vm::SaveFileAtomic(In(base + ".SPC"), specs);
      WriteCycles(In(base + ".PLT"));
    }
    WriteCycles(vm::CycleDataPath(folder.path()));
    WriteCommonList(folder.path(), kSavedTests);
    // Column 0 holds the labels and columns 1 to 20 the RPM points.
    ctx.grid.SetShape(60, 21);
    for (int r = 0; r < kRows; ++r) {
      ctx.grid.SetText(r, 0, r == 0 ? "Engine RPM" : ctx.names.OutputLabels[r]);
      for (int k = 1; k <= kPoints; ++k) {
        ctx.grid.SetText(r, k,
                         r == 0 ? std::to_string(Rpm(k)) : vm::FormatWithDecimals(r * 9.5 + k, 1));
      }
    }
    ctx.results.RpmPointCount = kPoints;
    ctx.results.ResultRowCount = kRows;
    ctx.shell.ResultsState = vm::kResultsCurrent;
    ctx.shell.ChainFlag = 0;
    ctx.prefs.Prefs[vm::kPrefCommonListMode] = 1;
  }

  // `relative` in the scratch program folder.
  std::filesystem::path In(const std::string& relative) const {
    return vm::ResolvePath(relative, folder.path());
  }

  // Four types in the plot type file of the graph kind.
  void MixedFormat(const char* file) const {
    // After three leading lines come the types 1 to 4, each followed by a line of 0, and one more
    // 0 ends the text.
    vm::SaveFileAtomic(
        In(std::string("PLOTDATA/") + file),
        " 0 \r\n0\r\n\r\n 1 \r\n 0 \r\n 2 \r\n 0 \r\n 3 \r\n 0 \r\n 4 \r\n 0 \r\n 0 \r\n");
  }

  void Run(benchmark::State& state, vm::GraphState graph, std::size_t sets) {
    vm::GraphPlot plot;
    for (auto _ : state) {
      vm::LoadGraphData(ctx, graph, plot);
      benchmark::DoNotOptimize(plot.sets.data());
    }
    // Checks the last load only, outside the timing. 21 sets are the 20 saved tests and the
    // current results; 28 are 4 types by 7 tests.
    if (plot.sets.size() != sets) state.SkipWithError("the graph has the wrong number of sets");
  }
};

// Each benchmark makes its first call before its timed loop, so building the folder is not
// measured.
GraphBench& Bench() {
  static GraphBench bench;
  return bench;
}

vm::GraphState Comparison(int cycle, int single) {
  vm::GraphState graph;
  graph.ComparisonFlag = 1;
  graph.CycleGraphFlag = cycle;
  graph.SingleGraphFlag = single;
  graph.CycleRpm = 3500;
  return graph;
}

void BM_SingleRpmGraphOf21Sets(benchmark::State& state) {
  WriteCommonList(Bench().folder.path(), kSavedTests);
  Bench().Run(state, Comparison(0, 1), 21);
}
BENCHMARK(BM_SingleRpmGraphOf21Sets)->Unit(benchmark::kMillisecond);

void BM_MixedRpmGraphOf4TypesBy7Tests(benchmark::State& state) {
  WriteCommonList(Bench().folder.path(), kSavedTests);
  Bench().MixedFormat("RPMPLOTS.CFG");
  Bench().Run(state, Comparison(0, 0), 28);
}
BENCHMARK(BM_MixedRpmGraphOf4TypesBy7Tests)->Unit(benchmark::kMillisecond);

void BM_MixedCycleGraphOf28Sets(benchmark::State& state) {
  WriteCommonList(Bench().folder.path(), kSavedTests);
  Bench().MixedFormat("CYCPLOTS.CFG");
  Bench().Run(state, Comparison(1, 0), 28);
}
BENCHMARK(BM_MixedCycleGraphOf28Sets)->Unit(benchmark::kMillisecond);

// The long list stays on disk afterwards; a graph benchmark run later relies on writing its own 20
// entries first.
void BM_UpdateCommonListOf1000Entries(benchmark::State& state) {
  const std::filesystem::path& folder = Bench().folder.path();
  WriteCommonList(folder, vm::kMaxCommonEntries);
  for (auto _ : state) {
    benchmark::DoNotOptimize(vm::UpdateCommonList(vm::kCommonListEditor, folder).count);
  }
}
BENCHMARK(BM_UpdateCommonListOf1000Entries)->Unit(benchmark::kMillisecond);

}  // namespace
