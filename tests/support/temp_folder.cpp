/*
 * Gives each instance its own folder under the system's temporary folder, named by process id and
 * a counter, and removes it with the instance. Write and Read join names to it as they stand,
 * while Resolve goes through the program's own lookup.
 */
#include "support/temp_folder.h"

#include <atomic>
#include <fstream>
#include <iterator>
#include <unistd.h>

#include "platform/program_folder.h"
#include "support/test_paths.h"

namespace vm::testing {
namespace fs = std::filesystem;

TempFolder::TempFolder() {
  static std::atomic<int> counter{0};
  path_ = fs::temp_directory_path() /
          ("velmora-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  fs::remove_all(path_);
  fs::create_directories(path_);
}

TempFolder::~TempFolder() {
  // With an error code remove_all does not throw on a file system error, which would end the
  // process from a destructor.
  std::error_code ec;
  fs::remove_all(path_, ec);
}

fs::path TempFolder::Write(std::string_view relative, std::string_view bytes) const {
  fs::path target = path_ / fs::path(std::string(relative));
  fs::create_directories(target.parent_path());
  std::ofstream out(target, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return target;
}

// A file that cannot be opened reads as an empty string, just like an empty file.
std::string TempFolder::Read(std::string_view relative) const {
  std::ifstream in(path_ / fs::path(std::string(relative)), std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

fs::path TempFolder::Resolve(std::string_view relative) const {
  return ResolvePath(relative, path_);
}

fs::path ShippedDataDir() { return VELMORA_DATA_DIR; }

}  // namespace vm::testing
