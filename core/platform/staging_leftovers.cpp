/*
 * Walks the folders from an opened top folder and removes the plain files with a staging name that
 * the caller did not ask to keep. A folder that cannot be opened gives 0.
 */
#include "platform/staging_leftovers.h"

#include <algorithm>

#include "platform/opened_folder.h"
#include "platform/text_file.h"

namespace vm {
namespace fs = std::filesystem;

int RemoveStagingLeftovers(const fs::path& folder, const std::vector<fs::path>& keep) {
  int removed = 0;
  const std::optional<OpenedFolder> top = OpenedFolder::Open(folder);
  if (!top) return removed;
  ForEachFolderBelow(*top, [&](const OpenedFolder& dir, int) {
    for (const OpenedFolder::Entry& entry : dir.Entries()) {
      if (entry.kind != OpenedFolder::Kind::File || !IsStagingName(entry.name)) continue;
      // Paths are compared as written, without asking the disk, so an entry of `keep` must be
      // spelled as the walk spells it.
      if (std::find(keep.begin(), keep.end(), dir.path() / entry.name) != keep.end()) continue;
      std::error_code gone;
      dir.Remove(entry.name, gone);
      // A file that cannot be removed is left uncounted and the walk goes on.
      if (!gone) ++removed;
    }
  });
  return removed;
}

}  // namespace vm
