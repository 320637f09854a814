#include "saving/linked_file.h"

#include <string>
#include <system_error>

#include "saving/file_set_record.h"

namespace vm {
namespace fs = std::filesystem;

namespace {

// More links in a row than this are a loop, as the system counts them.
constexpr int kMostLinksInAChain = 40;

}  // namespace

std::optional<fs::path> LinkEnd(const fs::path& path) {
  std::error_code ec;
  if (!fs::is_symlink(fs::symlink_status(path, ec))) return std::nullopt;
  fs::path at = path;
  for (int link = 0; link <= kMostLinksInAChain; ++link) {
    const fs::path folder = fs::canonical(at.parent_path().empty() ? "." : at.parent_path(), ec);
    if (ec) return std::nullopt;
    const fs::path name = at.filename();
    if (name.empty() || name == "." || name == "..") return std::nullopt;
    if (!fs::is_symlink(fs::symlink_status(folder / name, ec))) return folder / name;
    const fs::path to = fs::read_symlink(folder / name, ec);
    if (ec || to.empty()) return std::nullopt;
    at = to.is_absolute() ? to : folder / to;
  }
  return std::nullopt;
}

bool LeadsWhereAFileCanBe(const fs::path& end) {
  std::error_code ec;
  const fs::file_status status = fs::symlink_status(end, ec);
  return fs::is_regular_file(status) ||
         (!fs::exists(status) && fs::is_directory(end.parent_path(), ec));
}

fs::path LinkedName(const fs::path& name, const fs::path& link, const fs::path& end) {
  if (name == link) return end;
  const std::string plain = name.filename().string();
  const std::string base = link.filename().string() + ",";
  // The set's record lies beside the link, under a name chosen from its
  // first file's: it stays where it is.
  if (name.parent_path() != link.parent_path() || !plain.starts_with(base) ||
      IsFileSetRecordName(plain))
    return name;
  return end.parent_path() / (end.filename().string() + plain.substr(base.size() - 1));
}

}  // namespace vm
