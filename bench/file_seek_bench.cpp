// File Seek over a generated tree of 50,000 folders (50 x 20 x 50, with a
// copy of the wanted file beside an engine file in every 500th folder):
// the whole walk, one step per folder, should take well under 2 s.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "prefs/file_seek.h"

namespace {

namespace fs = std::filesystem;

// The tree, made once and removed when the program ends. It goes to memory
// where the system has a folder for that, so making it takes moments.
class SeekTree {
 public:
  SeekTree() {
    std::error_code ec;
    const fs::path base =
        fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
    root_ = base / ("velmora-seek-bench-" + std::to_string(::getpid()));
    int leaf = 0;
    for (int a = 0; a < 50; ++a) {
      for (int b = 0; b < 20; ++b) {
        for (int c = 0; c < 50; ++c, ++leaf) {
          const fs::path folder = root_ / ("group" + std::to_string(a)) /
                                  ("set" + std::to_string(b)) / ("folder" + std::to_string(c));
          fs::create_directories(folder);
          if (leaf % 500 == 0) {
            std::ofstream(folder / "DVK32.EXE") << "x";
            std::ofstream(folder / "engine.qrv") << "x";
          }
        }
      }
    }
  }
  ~SeekTree() {
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  const fs::path& root() const { return root_; }

 private:
  fs::path root_;
};

const SeekTree& Tree() {
  static const SeekTree tree;
  return tree;
}

void BM_FileSeekFiftyThousandFolders(benchmark::State& state) {
  const fs::path& root = Tree().root();
  for (auto _ : state) {
    vm::FileSeek seek("DVK32.EXE");
    if (!seek.Start(root)) state.SkipWithError("the tree can not be read");
    while (seek.Step()) {
    }
    benchmark::DoNotOptimize(seek.Hits().size());
    state.counters["folders"] = static_cast<double>(seek.FoldersSearched());
    state.counters["hits"] = static_cast<double>(seek.Hits().size());
  }
}
BENCHMARK(BM_FileSeekFiftyThousandFolders)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
