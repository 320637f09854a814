// The flow-bench browser's listing by head number over a group of 200 tests,
// each of 8 ports with 10 lift points in full 38-line blocks: every test is
// read whole for its head number. The listing should take well under 0.5 s.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "examples/flow_bench_library.h"

namespace {

namespace fs = std::filesystem;

std::string TestFile(int headNumber) {
  std::string text = "SVL-QRV*3.00\r\n8\r\n10\r\n";
  for (int h = 0; h < 251; ++h) {
    const std::string line = h == 54    ? std::to_string(headNumber)
                             : h == 71  ? "5"
                             : h == 78  ? "3"
                             : h == 129 ? "2"
                                        : "0";
    text += line + "\r\n";
  }
  for (int port = 0; port < 8; ++port) {
    text += "0,\"port\",\"text\"\r\n";
    for (int point = 1; point <= 10; ++point)
      for (int line = 0; line < 38; ++line)
        text += (line == 0 ? std::to_string(point * 0.05) : std::to_string(20.0 * point)) + "\r\n";
  }
  return text + "0\r\n0\r\n0\r\n0\r\nA test comment\r\n-9999\r\nA head comment\r\n-9999\r\n";
}

class TestGroup {
 public:
  TestGroup() {
    std::error_code ec;
    const fs::path base =
        fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
    root_ = base / ("velmora-flow-bench-" + std::to_string(::getpid()));
    fs::create_directories(root_ / "SVLDAT" / "Customer");
    for (int i = 0; i < 200; ++i)
      std::ofstream(root_ / "SVLDAT" / "Customer" / ("TEST" + std::to_string(i) + ".SVL"),
                    std::ios::binary)
          << TestFile(i);
  }
  ~TestGroup() {
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  const fs::path& root() const { return root_; }

 private:
  fs::path root_;
};

void BM_ListByHeadNumber(benchmark::State& state) {
  static TestGroup group;
  for (auto _ : state) {
    auto items = vm::ListFlowBenchTests(group.root(), "Customer", vm::kByHeadWithFileName);
    benchmark::DoNotOptimize(items);
  }
}
BENCHMARK(BM_ListByHeadNumber)->Unit(benchmark::kMillisecond);

}  // namespace
