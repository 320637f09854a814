// The start on a program folder seeded with the shipped data, as a user
// starts the program again, with and without a link the user made in
// SAVEDDTA to a large tree of 100,000 files in 100 folders (a library kept
// on another disk, or a link to a folder far above it): the start looks
// only where the program writes, at the depth it writes there, so the
// link costs it one folder's listing, not the tree's. The two runs should
// take about as long; the ratio of their times is what this guards.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/program_folder.h"
#include "support/scratch_program_folder.h"
#include "support/timed_start.h"

namespace {

namespace fs = std::filesystem;

constexpr int kTreeFolders = 100;
constexpr int kFilesEach = 1000;

// Two program folders seeded from the shipped data, one of them with the
// link in SAVEDDTA to the large tree of empty files beside them; made
// once for every run of the benchmark, and taken away at the end.
struct Folders {
  vm::bench::ScratchProgramFolder plain{VELMORA_BENCH_DISK_DIR};
  vm::bench::ScratchProgramFolder linked{VELMORA_BENCH_DISK_DIR};
  fs::path tree = linked.path().parent_path() / (linked.path().filename().string() + " tree");

  Folders() {
    if (!linked.ok()) return;
    for (int f = 0; f < kTreeFolders; ++f) {
      const fs::path folder = tree / ("folder " + std::to_string(f)) / "below";
      fs::create_directories(folder);
      for (int i = 0; i < kFilesEach; ++i) std::ofstream(folder / ("file " + std::to_string(i)));
    }
    fs::create_directory_symlink(tree, vm::ResolvePath("SAVEDDTA\\BIG", linked.path()));
  }
  ~Folders() {
    std::error_code ignored;
    fs::remove_all(tree, ignored);
  }
};

void BM_StartOnProgramFolder(benchmark::State& state) {
  static const Folders folders;
  const bool linked = state.range(0) != 0;
  const vm::bench::ScratchProgramFolder& home = linked ? folders.linked : folders.plain;
  vm::bench::TimeStartsOn(state, home,
                          linked ? "with a link to 100,000 files, " : "without a link, ");
}
BENCHMARK(BM_StartOnProgramFolder)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
