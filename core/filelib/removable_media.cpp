/*
 * Finds a start folder from USER and HOME, ending at the current directory when neither gives one.
 */
#include "filelib/removable_media.h"

#include <cstdlib>
#include <system_error>

namespace vm {

std::filesystem::path RemovableMediaFolder() {
  const char* user = std::getenv("USER");
  if (user && *user) {
    std::filesystem::path media = std::filesystem::path("/media") / user;
    std::error_code ec;
    // With ec, a folder that cannot be examined counts as absent instead of throwing.
    if (std::filesystem::is_directory(media, ec)) return media;
  }
  const char* home = std::getenv("HOME");
  return home && *home ? std::filesystem::path(home) : std::filesystem::current_path();
}

}  // namespace vm
