// The vehicle program table and its folder rules.
#include "prefs/vehicle_programs.h"

#include <unistd.h>

#include <array>
#include <cstddef>
#include <system_error>

#include "platform/drive_paths.h"
#include "platform/text_case.h"
#include "platform/trim_blanks.h"

namespace vm {
namespace {

namespace fs = std::filesystem;

// Turns the chosen index into a file name, folder and title, and then into a path to start.
// PrepareVehicleProgram merges the table with the config and writes the result back, so both hold
// the same entry. VehicleProgramPath looks for that file in the entry's folder, and
// FoundProgramFolder cuts a path found elsewhere down to a new folder.
struct BuiltInProgram {
  const char* file;
  const char* folder;  // as the program has always named it
  const char* title;
};

// The row number is the VehicleProgramIndex, so the order must stay; row 3 is blank because its
// texts come from the config.
constexpr std::array<BuiltInProgram, kVehicleProgramCount> kPrograms = {{
    {"DVK32.EXE", "C:\\QUORVSFT.QRV\\DVK30", "DVK"},
    {"DVP20.EXE", "C:\\QUORVSFT.QRV\\DVP20", "DVP"},
    {"TRN32.EXE", "C:\\QUORVSFT.QRV\\TRN20", "TRN"},
    {"", "", ""},
    {"CogRat.EXE", "C:\\QUORVSFT.QRV\\CogRatio", "Cog-Rat"},
    {"MileonX.EXE", "C:\\QUORVSFT.QRV\\Mileon-D", "Mileon-Rx"},
}};

std::string WithSeparator(std::string folder) {
  // An empty folder stays empty: a lone slash would name the root and pass for a known folder.
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder;
}

}  // namespace

std::string BuiltInVehicleProgramFile(int index) {
  if (index < 0 || index >= kVehicleProgramCount) return {};
  return kPrograms[static_cast<std::size_t>(index)].file;
}

std::optional<VehicleProgramEntry> PrepareVehicleProgram(ConfigData& config, const fs::path& home) {
  const int index = config.VehicleProgramIndex;
  if (index < 0 || index >= kVehicleProgramCount) return std::nullopt;
  const auto i = static_cast<std::size_t>(index);
  VehicleProgramEntry entry;
  if (index == kUserVehicleProgram) {
    entry.file = UpperCase(TrimBlanks(config.VehicleProgramFiles[i]));
    entry.folder = WithSeparator(TrimBlanks(config.VehicleProgramFolders[i]));
    entry.title = UpperCase(TrimBlanks(config.VehicleProgramTitles[i]));
  } else {
    const BuiltInProgram& program = kPrograms[i];
    entry.file = program.file;
    entry.title = program.title;
    if (config.VehicleProgramFolders[i].empty()) {
      const auto folder = HostPath(program.folder, home);
      // Without a host path the folder stays empty, which VehicleProgramPath rejects and the next
      // call tries to fill again.
      entry.folder = folder ? WithSeparator(folder->string()) : std::string();
    } else {
      entry.folder = config.VehicleProgramFolders[i];
    }
  }
  config.VehicleProgramFiles[i] = entry.file;
  config.VehicleProgramTitles[i] = entry.title;
  config.VehicleProgramFolders[i] = entry.folder;
  return entry;
}

std::string InVehicleFolder(const std::string& folder, const char* name) {
  return WithSeparator(folder) + name;
}

std::optional<fs::path> VehicleProgramPath(const VehicleProgramEntry& entry) {
  const fs::path name(entry.file);
  if (entry.file.empty() || entry.folder.empty() || name.has_parent_path() || entry.file == "." ||
      entry.file == ".." || entry.file.find('/') != std::string::npos)
    return std::nullopt;
  std::error_code ec;
  // A folder that cannot be opened sets ec and gives an empty range, so the search ends with
  // nothing found.
  for (const fs::directory_entry& item : fs::directory_iterator(entry.folder, ec)) {
    if (!SameIgnoringCase(item.path().filename().string(), entry.file)) continue;
    if (!item.is_regular_file(ec)) continue;
    // Going on instead of giving up lets another file whose name differs only in case still match.
    if (::access(item.path().c_str(), X_OK) != 0) continue;
    return item.path();
  }
  return std::nullopt;
}

std::string FoundProgramFolder(const std::string& fullPath, const std::string& wantedName) {
  // The sizes are unsigned, so a path shorter than the name would make the subtraction below wrap.
  if (fullPath.size() < wantedName.size()) return {};
  // For "/p/DVK32.EXE" and "DVK32.EXE", 12 less 9 characters leave "/p/".
  return fullPath.substr(0, fullPath.size() - wantedName.size());
}

}  // namespace vm
