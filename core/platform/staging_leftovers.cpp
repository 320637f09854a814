#include "platform/staging_leftovers.h"

#include <algorithm>

#include "platform/files_below.h"
#include "platform/text_file.h"

namespace vm {
namespace fs = std::filesystem;

int RemoveStagingLeftovers(const fs::path& folder, const std::vector<fs::path>& keep) {
  int removed = 0;
  ForEachFileBelow(folder, [&](const fs::path& file) {
    if (!IsStagingName(file.filename().string())) return;
    if (std::find(keep.begin(), keep.end(), file) != keep.end()) return;
    std::error_code gone;
    if (fs::remove(file, gone)) ++removed;
  });
  return removed;
}

}  // namespace vm
