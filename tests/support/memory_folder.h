#pragma once
// A fresh folder for one test, removed afterwards, in memory where the
// system has a folder there (/dev/shm), else in the temporary folder. For
// tests that start on a program folder thousands of times: the program
// brings each change to the disk, which costs nothing in memory, and what
// it does with the files is the same.
#include <filesystem>

namespace vm::testing {

class MemoryFolder {
 public:
  MemoryFolder();
  ~MemoryFolder();
  MemoryFolder(const MemoryFolder&) = delete;
  MemoryFolder& operator=(const MemoryFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace vm::testing
