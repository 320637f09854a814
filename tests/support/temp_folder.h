#pragma once
// A fresh folder for one test, removed afterwards; a test that needs a
// program folder makes one of these and hands it down.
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

// The shipped data folder of the source tree.
std::filesystem::path ShippedDataDir();

}  // namespace vm::testing
