/*
 * Makes a randomly named folder, seeds it with the shipped data and deletes it with its object; it
 * also names a folder's file system and lists engine files. Construction reports its outcome
 * through ok_, so callers test ok() before using the path. The engine lists hold paths only.
 */
#include "support/scratch_program_folder.h"

#include <sys/vfs.h>

#include <algorithm>
#include <random>
#include <string>

#include "platform/program_folder.h"
#include "saving/program_folder_seed.h"

namespace vm::bench {
namespace fs = std::filesystem;

ScratchProgramFolder::ScratchProgramFolder() : ScratchProgramFolder(fs::temp_directory_path()) {}

ScratchProgramFolder::ScratchProgramFolder(const fs::path& parent) {
  std::random_device seed;
  path_ = parent / ("velmora-bench-" + std::to_string(seed()));
  std::error_code ec;
  fs::create_directories(path_, ec);
  // Seeding is skipped when the folder could not be made; either failure leaves ok_ false.
  ok_ = !ec && SeedProgramFolder(VELMORA_DATA_DIR, path_);
}

ScratchProgramFolder::~ScratchProgramFolder() {
  // The error code keeps a failed deletion from throwing out of the destructor.
  std::error_code ec;
  fs::remove_all(path_, ec);
}

const char* FileSystemKind(const fs::path& folder) {
  struct statfs info {};
  if (statfs(folder.c_str(), &info) != 0) return "other";
  // Compared unsigned, because 0x9123683E would be negative in a signed 32-bit f_type.
  switch (static_cast<unsigned long>(info.f_type)) {
    case 0x01021994:
      return "tmpfs";
    case 0xEF53:
      return "ext4";
    case 0x58465342:
      return "xfs";
    case 0x9123683E:
      return "btrfs";
    case 0x794C7630:
      return "overlay";
    default:
      return "other";
  }
}

std::vector<fs::path> ShippedEngines(const fs::path& folder) {
  std::vector<fs::path> engines;
  std::error_code ec;
  for (const auto& entry :
       fs::directory_iterator(ResolvePath("Example Total Engine Files", folder), ec))
    engines.push_back(entry.path());
  // Directory order is unspecified, hence the sort; the current engine goes in afterwards to stay
  // first.
  std::sort(engines.begin(), engines.end());
  engines.insert(engines.begin(), ResolvePath("CURENGPR.QRV", folder));
  return engines;
}

std::vector<fs::path> NamedOrShippedEngines(int argc, char** argv, const fs::path& folder) {
  std::vector<fs::path> engines;
  for (int i = 1; i < argc; ++i) engines.emplace_back(argv[i]);
  return engines.empty() ? ShippedEngines(folder) : engines;
}

}  // namespace vm::bench
