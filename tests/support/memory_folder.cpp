/*
 * Makes a folder per instance under /dev/shm when that is writable, named by process id and a
 * counter, and deletes it on destruction.
 */
#include "support/memory_folder.h"

#include <unistd.h>

#include <atomic>
#include <string>
#include <system_error>

namespace vm::testing {
namespace fs = std::filesystem;

MemoryFolder::MemoryFolder() {
  static std::atomic<int> counter{0};
  const fs::path memory = "/dev/shm";
  const fs::path below = ::access(memory.c_str(), W_OK) == 0 ? memory : fs::temp_directory_path();
  path_ = below / ("velmora-test-memory-" + std::to_string(::getpid()) + "-" +
                   std::to_string(counter++));
  std::error_code ec;
  // Errors are dropped here, but create_directories below throws if it cannot make the folder.
  fs::remove_all(path_, ec);
  fs::create_directories(path_);
}

MemoryFolder::~MemoryFolder() {
  std::error_code ec;
  fs::remove_all(path_, ec);
}

}  // namespace vm::testing
