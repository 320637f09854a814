#include "app/library_folders.h"

#include <array>
#include <cctype>
#include <string>
#include <string_view>

#include "platform/program_folder.h"
#include "platform/text_case.h"

namespace vm {
namespace fs = std::filesystem;
namespace {

struct FolderNames {
  std::string_view oldName;
  std::string_view libraryWord;
};

constexpr std::array<FolderNames, 9> kLibraryFolders = {{
    {"SHO", "Short Block Files"},
    {"INT", "Intake Files"},
    {"HEA", "Head Files"},
    {"TOTENG", "Total Engine Files"},
    {"EXH", "Exhaust Files"},
    {"CAM", "Cam Valve Train Files"},
    {"ROO", "Roots SC Files"},
    {"CEN", "Centrifugal SC Files"},
    {"TUR", "Turbocharger Files"},
}};

// The old folder below `programFolder`, whatever the case of its name.
fs::path FindOldFolder(const fs::path& programFolder, std::string_view oldName) {
  std::error_code ec;
  for (fs::directory_iterator it(programFolder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code typeEc;
    if (it->is_directory(typeEc) && SameIgnoringCase(it->path().filename().string(), oldName))
      return it->path();
  }
  return {};
}

}  // namespace

void MigrateLibraryFolders(const fs::path& programFolder) {
  for (const FolderNames& names : kLibraryFolders) {
    fs::path oldPath = FindOldFolder(programFolder, names.oldName);
    if (oldPath.empty()) continue;
    std::string newName = "Users " + std::string(names.libraryWord);
    fs::path newPath = ResolvePath(newName, programFolder);
    std::error_code ec;
    // Only an empty current folder may be replaced (the rename does so in
    // one step); one holding files stays, and so does the old folder.
    if (fs::exists(newPath, ec) &&
        (!fs::is_directory(newPath, ec) || !fs::is_empty(newPath, ec) || ec))
      continue;
    fs::rename(oldPath, newPath, ec);
  }
}

}  // namespace vm
