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

bool ClimbsUp(std::string_view name) {
  std::size_t pos = 0;
  while (pos <= name.size()) {
    std::size_t end = name.find_first_of("/\\", pos);
    if (end == std::string_view::npos) end = name.size();
    if (name.substr(pos, end - pos) == "..") return true;
    pos = end + 1;
  }
  return false;
}

// True when `path` lies inside `folder` once links and dots are followed.
bool Inside(const fs::path& path, const fs::path& folder) {
  std::error_code ec;
  fs::path p = fs::weakly_canonical(path, ec);
  if (ec) return false;
  fs::path f = fs::weakly_canonical(folder, ec);
  if (ec) return false;
  auto pi = p.begin();
  for (auto fi = f.begin(); fi != f.end(); ++fi, ++pi) {
    if (fi->empty()) continue;  // a trailing separator
    if (pi == p.end() || *pi != *fi) return false;
  }
  return true;
}

std::optional<fs::path> UnderCamFiles(std::string_view name) {
  if (ClimbsUp(name)) return std::nullopt;
  fs::path folder = ProgramPath("CAMFILES");
  fs::path path = ResolvePath(name, folder);
  if (!Inside(path, folder)) return std::nullopt;
  // Reading a pipe or a device would never end; a missing file keeps its
  // place, so that it can be reported as missing.
  std::error_code ec;
  if (fs::exists(path, ec) && !fs::is_regular_file(path, ec)) return std::nullopt;
  return path;
}

}  // namespace

std::optional<fs::path> ResolveCamFileName(std::string_view name) {
  name = Trim(name);
  const bool full = name.find(':') != std::string_view::npos ||
                    (!name.empty() && (name.front() == '/' || name.front() == '\\'));
  if (!full) return UnderCamFiles(name);
  if (name.front() == '/') {
    fs::path path = ResolvePath(name, "/");
    std::error_code ec;
    if (fs::is_regular_file(path, ec)) return path;
  }
  std::size_t cut = name.find_last_of("/\\:");
  return UnderCamFiles(name.substr(cut + 1));
}

bool CamFileNamePlaceExists(std::string_view name) {
  const std::optional<fs::path> path = ResolveCamFileName(name);
  if (!path) return false;
  const fs::path folder = path->parent_path();
  std::error_code ec;
  return folder.empty() || fs::is_directory(folder, ec);
}

}  // namespace vm
