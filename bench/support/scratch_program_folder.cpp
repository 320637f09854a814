#include "support/scratch_program_folder.h"

#include <algorithm>
#include <random>
#include <string>

#include "platform/program_folder.h"

namespace vm::bench {
namespace fs = std::filesystem;

ScratchProgramFolder::ScratchProgramFolder() {
  std::random_device seed;
  path_ = fs::temp_directory_path() / ("velmora-bench-" + std::to_string(seed()));
  std::error_code ec;
  fs::create_directories(path_, ec);
  ok_ = !ec && SeedProgramFolder(VELMORA_DATA_DIR, path_);
  if (ok_) SetProgramFolder(path_);
}

ScratchProgramFolder::~ScratchProgramFolder() {
  std::error_code ec;
  fs::remove_all(path_, ec);
}

std::vector<fs::path> ShippedEngines() {
  std::vector<fs::path> engines;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(ProgramPath("Example Total Engine Files"), ec))
    engines.push_back(entry.path());
  std::sort(engines.begin(), engines.end());
  engines.insert(engines.begin(), ProgramPath("CURENGPR.QRV"));
  return engines;
}

}  // namespace vm::bench
