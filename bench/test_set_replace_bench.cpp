// A re-save of a test as its three files go into place together: the
// results (8 kB), the specs (2.4 kB) and the cycle data of a nine-RPM run
// (188 kB) replace their earlier files, record and all, on the disk of the
// build folder. The record names the digest of every file it moves, so the
// save reads each file once more; it should stay a few milliseconds. And a
// plain save of one file (the configuration, 20 kB), whose staged file is
// named by its record before it is written.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/text_file.h"
#include "saving/file_set.h"
#include "saving/save_file.h"
#include "support/scratch_program_folder.h"

namespace {

namespace fs = std::filesystem;

void BM_ReSaveOfATestsThreeFiles(benchmark::State& state) {
  const vm::bench::ScratchProgramFolder home(VELMORA_BENCH_DISK_DIR);
  if (!home.ok()) {
    state.SkipWithError("no scratch program folder");
    return;
  }
  const fs::path folder = home.path() / "SAVEDDTA" / "DYNO1";
  fs::create_directories(folder);
  const std::vector<std::pair<std::string, std::string>> files = {
      {"T1.DAT", std::string(7880, 'r')},
      {"T1.SPC", std::string(2384, 's')},
      {"T1.PLT", std::string(188036, 'c')}};
  for (const auto& [name, bytes] : files) vm::SaveFileAtomic(folder / name, bytes);
  std::vector<vm::FileReplacement> set;
  for (const auto& [name, bytes] : files)
    set.push_back({vm::StagingPath(folder / name), folder / name});
  for (auto _ : state) {
    state.PauseTiming();
    for (const auto& [name, bytes] : files)
      vm::SaveFileAtomic(vm::StagingPath(folder / name), bytes);
    state.ResumeTiming();
    if (!vm::ReplaceFileSet(set)) state.SkipWithError("the set could not be replaced");
  }
  state.SetLabel(vm::bench::FileSystemKind(folder));
}
BENCHMARK(BM_ReSaveOfATestsThreeFiles)->Unit(benchmark::kMillisecond);

void BM_SaveOfOneFile(benchmark::State& state) {
  const vm::bench::ScratchProgramFolder home(VELMORA_BENCH_DISK_DIR);
  if (!home.ok()) {
    state.SkipWithError("no scratch program folder");
    return;
  }
  const fs::path file = home.path() / "VMPCNFG.QRV";
  const std::string bytes(20480, 'c');
  for (auto _ : state)
    if (!vm::SaveFileAtomic(file, bytes)) state.SkipWithError("the file could not be saved");
  state.SetLabel(vm::bench::FileSystemKind(home.path()));
}
BENCHMARK(BM_SaveOfOneFile)->Unit(benchmark::kMillisecond);

}  // namespace
