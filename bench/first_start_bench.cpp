// The first start on an empty program folder: the shipped data (about 475
// files, 2 MB) is copied in, on the disk of the build folder. Each copy is
// staged and named by a record that proves it the program's; the copies
// are brought to the disk together, with a few syncs of the file system
// rather than a sync or two for every file.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "platform/program_folder.h"
#include "saving/program_folder_seed.h"
#include "support/scratch_program_folder.h"

namespace {

namespace fs = std::filesystem;

void BM_FirstStartCopyOfTheShippedData(benchmark::State& state) {
  const vm::bench::ScratchProgramFolder home(VELMORA_BENCH_DISK_DIR);
  if (!home.ok()) {
    state.SkipWithError("no scratch program folder");
    return;
  }
  int round = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const fs::path folder = home.path() / ("first start " + std::to_string(round++));
    state.ResumeTiming();
    if (!vm::SeedProgramFolder(VELMORA_DATA_DIR, folder))
      state.SkipWithError("the shipped data could not be copied");
    state.PauseTiming();
    fs::remove_all(folder);
    state.ResumeTiming();
  }
  state.SetLabel(vm::bench::FileSystemKind(home.path()));
}
BENCHMARK(BM_FirstStartCopyOfTheShippedData)->Unit(benchmark::kMillisecond);

}  // namespace
