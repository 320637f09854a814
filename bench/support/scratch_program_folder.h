#pragma once
// What the benchmark and its results-table tool share: a scratch program
// folder seeded from the shipped data, and the shipped example engines.
#include <filesystem>
#include <vector>

namespace vm::bench {

// A temporary program folder holding a copy of the shipped data, set as the
// program folder while it lives and removed afterwards.
class ScratchProgramFolder {
 public:
  ScratchProgramFolder();
  ~ScratchProgramFolder();
  ScratchProgramFolder(const ScratchProgramFolder&) = delete;
  ScratchProgramFolder& operator=(const ScratchProgramFolder&) = delete;

  bool ok() const { return ok_; }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
  bool ok_ = false;
};

// The current engine and every total engine of the example library, in the
// scratch program folder.
std::vector<std::filesystem::path> ShippedEngines();

}  // namespace vm::bench
