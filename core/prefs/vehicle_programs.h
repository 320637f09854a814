#pragma once
// The sibling vehicle programs: their file names, default folders and
// window-title keys, the folder rules for the entry in use, where the
// engine curve file and the result file go, and the checks a program file
// must pass before it is started.
#include <filesystem>
#include <optional>
#include <string>

#include "settings/config_data.h"

namespace vm {

inline constexpr int kVehicleProgramCount = 6;
inline constexpr int kUserVehicleProgram = 3;
inline constexpr int kFuelEconomyProgram = 5;

inline constexpr const char* kEngineCurveFileName = "engcurve.qrv";
inline constexpr const char* kVehicleResultFileName = "CircOutF.txt";

// The texts a link works with: the program's file name, its folder (ending
// in a separator) and the key its running window is known by.
struct VehicleProgramEntry {
  std::string file;
  std::string folder;
  std::string title;
};

// The built-in program's file name ("DVK32.EXE", ...); empty for the user's
// own program and for an index outside 0 to 5.
std::string BuiltInVehicleProgramFile(int index);

// Fills the entry of config.VehicleProgramIndex from the program table and
// stores it back: the file and title always, the folder only for the
// user's program or while no folder is known (a folder found or typed
// earlier is kept). The user's program is trimmed, its file and title
// upper-cased; its folder keeps its case and gets a trailing separator.
// The built-in defaults lie below the maker's root folder under `home`.
// Nothing for an index outside 0 to 5.
std::optional<VehicleProgramEntry> PrepareVehicleProgram(ConfigData& config,
                                                         const std::filesystem::path& home);

// `folder` + `name`, with a separator between them when the folder has none.
std::string InVehicleFolder(const std::string& folder, const char* name);

// The program file to start: `entry.file` must be a bare file name (no
// folder part, not "." or "..") naming an existing, executable regular
// file inside `entry.folder`, found whatever its case. Nothing otherwise.
std::optional<std::filesystem::path> VehicleProgramPath(const VehicleProgramEntry& entry);

// The folder of a program found by File Seek: the full path less as many
// characters as the wanted name has, so it keeps its trailing separator.
std::string FoundProgramFolder(const std::string& fullPath, const std::string& wantedName);

}  // namespace vm
