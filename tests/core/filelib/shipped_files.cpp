/*
 * Gathers the shipped files for the file reader tests, each with the library and component needed
 * to open it, and splits a file's bytes into line offsets.
 */
#include "shipped_files.h"

#include <filesystem>
#include <utility>

#include "engine/engine_data.h"
#include "filelib/open_engine_file.h"
#include "platform/program_folder.h"

namespace vm::testing {

namespace fs = std::filesystem;

std::vector<ShippedFile> ShippedFiles() {
  const std::pair<const char*, int> folders[] = {
      {"Example Total Engine Files", 0},    {"Example Short Block Files", 1},
      {"Example Head Files", 2},            {"Example Intake Files", 3},
      {"Example Exhaust Files", 5},         {"Example Cam Valve Train Files", 6},
      {"Example Roots SC Files", 9},        {"Example Centrifugal SC Files", 10},
      {"Example Turbocharger Files", 11},
  };
  std::vector<ShippedFile> files = {{"", kCurrentEngineFile, kTotalEngine}};
  for (const auto& [library, component] : folders) {
    // The iterator throws if an example folder is missing, so an incomplete data folder stops the
    // caller instead of shortening the list.
    for (const auto& entry : fs::directory_iterator(ShippedDataDir() / library))
      files.push_back({library, entry.path().filename().string(), component});
  }
  return files;
}

std::vector<std::size_t> LineStarts(const std::string& bytes) {
  std::vector<std::size_t> starts = {0};
  for (std::size_t at = 0; (at = bytes.find('\n', at)) != std::string::npos;) starts.push_back(++at);
  // \"a\\nb\" gives 0, 2, 3. \"a\\n\" gives 0, 2, as its last start is already the end and is not
  // repeated.
  if (starts.back() != bytes.size()) starts.push_back(bytes.size());
  return starts;
}

}  // namespace vm::testing
