/*
 * Turns the cam file name held in an engine into a path that may be read. A name without drive or
 * root goes straight to the CAMFILES lookup; a full one is tried as it stands if it starts with
 * '/', and otherwise falls back to its last part under CAMFILES.
 */
#include "filelib/cam_file_path.h"

#include <string>

#include "platform/program_folder.h"

namespace vm {
namespace fs = std::filesystem;
namespace {

std::string_view Trim(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

std::optional<fs::path> UnderCamFiles(std::string_view name, const fs::path& folder) {
  std::optional<fs::path> path = ResolveInside(name, ResolvePath("CAMFILES", folder));
  if (!path) return std::nullopt;
  // Reading a pipe or a device would never end; a missing file keeps its
  // place, so that it can be reported as missing.
  std::error_code ec;
  if (fs::exists(*path, ec) && !fs::is_regular_file(*path, ec)) return std::nullopt;
  return path;
}

}  // namespace

std::optional<fs::path> ResolveCamFileName(std::string_view name, const fs::path& folder) {
  // Trimming comes first, since a leading blank would hide a '/' or '\' from the test of the first
  // character.
  name = Trim(name);
  const bool full = name.find(':') != std::string_view::npos ||
                    (!name.empty() && (name.front() == '/' || name.front() == '\\'));
  if (!full) return UnderCamFiles(name, folder);
  if (name.front() == '/') {
    fs::path path = ResolvePath(name, "/");
    std::error_code ec;
    if (fs::is_regular_file(path, ec)) return path;
  }
  // A full name holds at least one of these characters, so cut is always a valid position:
  // "C:\cams\a.cam" leaves "a.cam".
  std::size_t cut = name.find_last_of("/\\:");
  return UnderCamFiles(name.substr(cut + 1), folder);
}

bool CamFileNamePlaceExists(std::string_view name, const fs::path& folder) {
  const std::optional<fs::path> path = ResolveCamFileName(name, folder);
  if (!path) return false;
  const fs::path place = path->parent_path();
  std::error_code ec;
  return place.empty() || fs::is_directory(place, ec);
}

}  // namespace vm
