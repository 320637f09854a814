// The example reader on a head category of 301 examples (the most a file
// holds), every example with both flow tables and three choice columns:
// one list-mode load should take well under 50 ms, the choice lists being
// read once per load rather than once per value.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "examples/example_catalogue.h"
#include "examples/example_pick.h"
#include "support/scratch_program_folder.h"

namespace {

void WriteHeadCategory(const std::filesystem::path& path) {
  std::ifstream header(path.parent_path() / "userhed.new", std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(header)), std::istreambuf_iterator<char>());
  const std::string table =
      "28 ~ .1 ~ .2 ~ .3 ~ .4 ~ .45 ~ .5 ~ .55 ~ .6 ~ 66 ~ 132 ~ 188 ~ 226 ~ 236 ~ 243 ~ 247 ~ "
      "249 ~ 0 ~ 0 ~ 0";
  for (int k = 0; k < 301; ++k) {
    bytes += "Head " + std::to_string(k) +
             "\r\n1\r\n10.0\r\n0\r\n2.02\r\n1.70\r\n170\r\n5.5\r\n52\r\n"
             "0\r\n1.60\r\n45\r\n1\r\n1\r\n" +
             table + "\r\n" + table + "\r\nnotes\r\n";
  }
  std::ofstream(path, std::ios::binary) << bytes;
}

void BM_LoadLargestHeadCategory(benchmark::State& state) {
  vm::bench::ScratchProgramFolder folder;
  vm::ExampleState examples;
  vm::ShellState shell;
  vm::Preferences prefs;
  vm::LocateExampleLibrary(examples, shell, prefs, folder.path());
  vm::PrepareExampleKind(examples, 2);
  examples.ExampleCategory = "BIGhed.NEW";
  WriteHeadCategory(folder.path() / "vmexmp" / examples.ExampleCategory);
  vm::ExampleGrid grid;
  std::string intake, exhaust;
  for (auto _ : state) {
    const bool loaded =
        vm::LoadExampleCatalogue(examples, folder.path(), grid, {}, false, 0, intake, exhaust);
    benchmark::DoNotOptimize(loaded);
  }
  state.counters["rows"] = grid.Rows();
}
BENCHMARK(BM_LoadLargestHeadCategory)->Unit(benchmark::kMillisecond);

}  // namespace
