#pragma once
// What the benchmark and its results-table tool share: a scratch program
// folder seeded from the shipped data, and the shipped example engines.
#include <filesystem>
#include <vector>

namespace vm::bench {

// A temporary program folder holding a copy of the shipped data, removed
// afterwards: in the system's temporary folder, or in `parent`. Whatever
// runs in it is handed its path.
class ScratchProgramFolder {
 public:
  ScratchProgramFolder();
  explicit ScratchProgramFolder(const std::filesystem::path& parent);
  ~ScratchProgramFolder();
  ScratchProgramFolder(const ScratchProgramFolder&) = delete;
  ScratchProgramFolder& operator=(const ScratchProgramFolder&) = delete;

  bool ok() const { return ok_; }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
  bool ok_ = false;
};

// The kind of file system `folder` is on, as a benchmark's label shows it:
// "tmpfs" (memory), "ext4", "xfs", "btrfs", "overlay" or "other".
const char* FileSystemKind(const std::filesystem::path& folder);

// The current engine and every total engine of the example library, in the
// program folder `folder` (a scratch program folder's).
std::vector<std::filesystem::path> ShippedEngines(const std::filesystem::path& folder);

// The engine files a tool's command line names (argv[1] on), or the
// shipped engines of `folder` where it names none.
std::vector<std::filesystem::path> NamedOrShippedEngines(int argc, char** argv,
                                                         const std::filesystem::path& folder);

}  // namespace vm::bench
