/*
 * Walks a folder tree and removes the regular files whose names LeftByASave recognises as a save's
 * temporary name. The name alone decides where it can; otherwise the disk is asked for the file it
 * would have replaced.
 */
#include "platform/stale_temp_files.h"

#include <string>

#include "platform/text_file.h"

namespace vm {
namespace fs = std::filesystem;

namespace {

bool LeftByASave(const fs::path& file) {
  // The ending a save's temporary name has, from the one rule that names it.
  static const std::string kTempSuffix = SaveTempPath("x").string().substr(1);
  const std::string name = file.filename().string();
  // The name must be longer than the suffix, so `saved` is not empty and front() below is valid.
  if (name.size() <= kTempSuffix.size() || !name.ends_with(kTempSuffix)) return false;
  const std::string saved = name.substr(0, name.size() - kTempSuffix.size());
  // A leading dot does not pass for an extension: ".pref.tmp" goes on to the check for ".pref"
  // beside it.
  if (saved.find('.') != std::string::npos && saved.front() != '.') return true;
  std::error_code ec;
  return fs::is_regular_file(file.parent_path() / saved, ec);
}

}  // namespace

int RemoveStaleTempFiles(const fs::path& folder) {
  int removed = 0;
  std::error_code ec;
  // Folders without access are passed over; another error in opening or advancing ends the walk,
  // and the count so far is returned.
  for (fs::recursive_directory_iterator
           it(folder, fs::directory_options::skip_permission_denied, ec),
       end;
       !ec && it != end; it.increment(ec)) {
    std::error_code kind;
    if (!it->is_regular_file(kind) || !LeftByASave(it->path())) continue;
    std::error_code gone;
    if (fs::remove(it->path(), gone)) ++removed;
  }
  return removed;
}

}  // namespace vm
