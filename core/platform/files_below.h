#pragma once
// Walking a folder's files: the start's sweeps look at every file the
// program may have left in its folder, passing over what can not be read.
#include <filesystem>
#include <system_error>

namespace vm {

// Calls `visit` with the path of every regular file in `folder` and below it.
template <class Visit>
void ForEachFileBelow(const std::filesystem::path& folder, Visit visit) {
  std::error_code ec;
  for (std::filesystem::recursive_directory_iterator
           it(folder, std::filesystem::directory_options::skip_permission_denied, ec),
       end;
       !ec && it != end; it.increment(ec)) {
    std::error_code kind;
    if (it->is_regular_file(kind)) visit(it->path());
  }
}

}  // namespace vm
