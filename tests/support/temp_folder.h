#pragma once
// A fresh folder for one test, removed afterwards; optionally made the
// program folder for the test's duration.
#include <filesystem>
#include <string>
#include <string_view>

namespace vm::testing {

class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // Writes `bytes` to `relative` (parents created) and returns the full path.
  std::filesystem::path Write(std::string_view relative, std::string_view bytes) const;
  std::string Read(std::string_view relative) const;
  // `relative` ("CENTMAP\\SMALLCEN.CMP") resolved in this folder as the
  // program resolves the names it reads and writes.
  std::filesystem::path Resolve(std::string_view relative) const;

 private:
  std::filesystem::path path_;
};

// Makes `folder` the program folder while it lives.
class ProgramFolderScope {
 public:
  explicit ProgramFolderScope(const std::filesystem::path& folder);
  ~ProgramFolderScope();
  ProgramFolderScope(const ProgramFolderScope&) = delete;
  ProgramFolderScope& operator=(const ProgramFolderScope&) = delete;

 private:
  std::filesystem::path previous_;
};

// A temporary program folder, set as the program folder while it lives.
class TempProgramFolder : public TempFolder {
 private:
  ProgramFolderScope scope_{path()};
};

// The shipped data folder of the source tree.
std::filesystem::path ShippedDataDir();

}  // namespace vm::testing
