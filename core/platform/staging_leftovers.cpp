#include "platform/staging_leftovers.h"

#include <algorithm>

#include "platform/text_file.h"

namespace vm {
namespace fs = std::filesystem;

int RemoveStagingLeftovers(const fs::path& folder, const std::vector<fs::path>& keep) {
  int removed = 0;
  std::error_code ec;
  for (fs::recursive_directory_iterator
           it(folder, fs::directory_options::skip_permission_denied, ec),
       end;
       !ec && it != end; it.increment(ec)) {
    std::error_code kind;
    if (!it->is_regular_file(kind) || !IsStagingName(it->path().filename().string())) continue;
    if (std::find(keep.begin(), keep.end(), it->path()) != keep.end()) continue;
    std::error_code gone;
    if (fs::remove(it->path(), gone)) ++removed;
  }
  return removed;
}

}  // namespace vm
