// The start on a program folder seeded with the shipped data, as a user
// starts the program again, without and with a link the user made in
// SAVEDDTA to a test folder of another program folder that holds 200
// records of that folder's saves at work (two installations sharing a
// library while the other saves; the records are held locked by their
// writer, this process). Each record is found locked and left untold: the
// start with them should take about as long as without; the ratio of their
// times is what this guards.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "platform/program_folder.h"
#include "platform/sha256.h"
#include "platform/text_file.h"
#include "saving/file_set_record.h"
#include "saving/save_file.h"
#include "support/scratch_program_folder.h"
#include "support/timed_start.h"

namespace {

namespace fs = std::filesystem;

constexpr int kRecords = 200;

// The program folder started, one with the link, and the other program
// folder with its records; made once for every run of the benchmark.
struct Folders {
  vm::bench::ScratchProgramFolder plain{VELMORA_BENCH_DISK_DIR};
  vm::bench::ScratchProgramFolder linked{VELMORA_BENCH_DISK_DIR};
  vm::bench::ScratchProgramFolder other{VELMORA_BENCH_DISK_DIR};

  Folders() {
    if (!linked.ok() || !other.ok()) return;
    const fs::path d = vm::ResolvePath("SAVEDDTA\\D", other.path());
    fs::create_directories(d);
    for (int i = 0; i < kRecords; ++i) {
      const fs::path test = d / ("R" + std::to_string(i) + ".DAT");
      vm::WriteWholeFile(test, "earlier results", false);
      vm::WriteWholeFile(vm::StagingPath(test), "new results", false);
      vm::FileSetRecord record;
      record.setAside = {test};
      record.setAsideDigests = {vm::Sha256Hex("earlier results")};
      record.moves = {{vm::StagingPath(test), test}};
      record.moveDigests = {vm::Sha256Hex("new results")};
      vm::WriteFileSetRecord(vm::FileSetRecordPath(test), record);
    }
    fs::create_directory_symlink(d, vm::ResolvePath("SAVEDDTA\\SHARED", linked.path()));
  }
};

void BM_StartBesideOthersRecords(benchmark::State& state) {
  static const Folders folders;
  const bool linked = state.range(0) != 0;
  const vm::bench::ScratchProgramFolder& home = linked ? folders.linked : folders.plain;
  vm::bench::TimeStartsOn(
      state, home,
      linked ? "with a link to 200 records of another folder's, " : "without a link, ");
}
BENCHMARK(BM_StartBesideOthersRecords)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
