/*
 * Turns drive-letter paths into paths below the home folder by dropping the letter and the
 * separators after it, then letting ResolvePath find the rest. The maker's root folder is
 * recognised first, as it has its own place there.
 */
#include "platform/drive_paths.h"

#include <cstdlib>

#include "platform/program_folder.h"
#include "platform/text_case.h"

namespace vm {

namespace fs = std::filesystem;

fs::path HomeFolder() {
  const char* home = std::getenv("HOME");
  // An empty HOME counts as unset.
  return home && *home ? fs::path(home) : fs::current_path();
}

std::optional<fs::path> HostPath(std::string_view path, const fs::path& home) {
  const bool drive = path.size() >= 2 && path[1] == ':' &&
                     ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
  if (!drive) return fs::path(path);
  if (path[0] != 'C' && path[0] != 'c') return std::nullopt;
  std::string_view rest = path.substr(2);
  while (!rest.empty() && (rest.front() == '\\' || rest.front() == '/')) rest.remove_prefix(1);
  constexpr std::string_view kMakerRoot = "QUORVSFT.QRV";
  const std::size_t end = rest.find_first_of("\\/");
  // "C:\QUORVSFT.QRV\DATA\A.TXT" gives "QUORVSFT.QRV" here and leaves "DATA\A.TXT" to be resolved
  // below the maker's folder.
  const std::string_view first = rest.substr(0, end);
  if (SameIgnoringCase(first, kMakerRoot)) {
    const std::string_view below =
        end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    return ResolvePath(below, home / "quorvsft.qrv");
  }
  return ResolvePath(rest, home);
}

}  // namespace vm
