#pragma once
// Copying the previous version's engine and component files into this
// program's library folders: the offer made at start-up and the copy
// itself. A file already in a library folder under the same name is kept
// (the copy never overwrites the user's work), every copy goes through a
// temporary name, and a folder that fails does not stop the others.
#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "settings/config_data.h"

namespace vm {

// One folder of the previous version and the library folder it goes to
// (below the program folder).
struct OldVersionFolder {
  const char* source;
  const char* target;
};
inline constexpr std::array<OldVersionFolder, 10> kOldVersionFolders = {{
    {"TOTENG", "Users Total Engine Files"},
    {"SHO", "Users Short Block Files"},
    {"HEA", "Users Head Files"},
    {"INT", "Users Intake Files"},
    {"EXH", "Users Exhaust Files"},
    {"CAM", "Users Cam Valve Train Files"},
    {"CEN", "Users Centrifugal SC Files"},
    {"TUR", "Users Turbocharger Files"},
    {"ROO", "Users Roots SC Files"},
    {"CAMFILES", "CamFiles"},
}};

// The previous version's configuration file, whose folder is its own.
inline constexpr const char* kOldConfigName = "VMPCNFG.QRV";

// The offer is made while the count is below this.
inline constexpr int kImportOfferLimit = 10;
inline constexpr int kImportOfferAnsweredYes = 11;
inline constexpr int kImportOfferDone = 100;

// What the copy shows while it works; an empty text hides the progress.
// `copyFile` (unset: a plain file copy) copies one file to a new path and
// answers false when it could not.
struct ImportCopyHost {
  std::function<void(const std::string& text)> showProgress;
  std::function<bool(const std::filesystem::path& from, const std::filesystem::path& to)> copyFile;
};

// How the copy went.
struct ImportCopyReport {
  bool declined = false;  // the user chose not to copy again
  int copied = 0;
  std::vector<std::string> skipped;        // kept targets, by name
  std::vector<std::string> failedFolders;  // sources that failed, by name
};

// The previous version's folder: the "VMP" folder beside the program
// folder, else "VMP" in the maker's own folder of the home folder;
// nothing when neither exists.
std::optional<std::filesystem::path> FindOldVersionFolder(
    const std::filesystem::path& programFolder, const std::filesystem::path& home);

// The start-up offer: asks while config.ImportOfferCount is below 10. Yes
// copies into the program folder `programFolder` and sets the count to 11;
// No counts the offer.
void OfferImportFromOldVersion(ConfigData& config, const std::filesystem::path& programFolder,
                               const std::filesystem::path& home, const ImportCopyHost& host);

// Copies every folder of kOldVersionFolders from `oldFolder` into the
// program folder `programFolder` and tells the user how it went. The count
// becomes 100 only when nothing failed.
ImportCopyReport ImportAllFiles(const std::filesystem::path& oldFolder,
                                const std::filesystem::path& programFolder, ConfigData& config,
                                const ImportCopyHost& host);

// The "Import All Files from Earlier Velmora Pro" command: asks first, lets
// `seek` find the previous version's configuration file (its answer is the
// found file's full path, or anything else when none was found) and copies
// from that file's folder into the program folder `programFolder`.
void ImportAllFromEarlierVersion(ConfigData& config, const std::filesystem::path& programFolder,
                                 const std::function<std::string(const std::string&)>& seek,
                                 const ImportCopyHost& host);

// The folder of a found "VMPCNFG.QRV"; nothing unless `found` is a full path
// naming that file.
std::optional<std::filesystem::path> OldFolderFromConfigPath(const std::string& found);

}  // namespace vm
