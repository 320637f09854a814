#include "support/folder_tree.h"

#include <sys/stat.h>

#include <fstream>
#include <iterator>

namespace vm::testing {
namespace fs = std::filesystem;

FolderSnapshot SnapshotOf(const fs::path& folder) {
  FolderSnapshot snapshot;
  for (auto it = fs::recursive_directory_iterator(folder); it != fs::recursive_directory_iterator();
       ++it) {
    TreeEntry entry;
    struct stat st {};
    if (::lstat(it->path().c_str(), &st) == 0) {
      entry.device = st.st_dev;
      entry.inode = st.st_ino;
    }
    if (it->is_symlink()) {
      entry.kind = TreeEntry::Kind::Link;
      entry.bytes = fs::read_symlink(it->path()).string();
    } else if (it->is_directory()) {
      entry.kind = TreeEntry::Kind::Folder;
    } else if (it->is_regular_file()) {
      entry.kind = TreeEntry::Kind::File;
      std::ifstream in(it->path(), std::ios::binary);
      entry.bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    snapshot[it->path().lexically_relative(folder).string()] = std::move(entry);
  }
  return snapshot;
}

std::map<std::string, std::string> Tree(const fs::path& folder) {
  std::map<std::string, std::string> tree;
  for (const auto& [name, entry] : SnapshotOf(folder)) {
    switch (entry.kind) {
      case TreeEntry::Kind::Link:
        tree[name] = "link to " + entry.bytes;
        break;
      case TreeEntry::Kind::Folder:
        tree[name] = "folder";
        break;
      case TreeEntry::Kind::File:
      case TreeEntry::Kind::Other:
        tree[name] = entry.bytes;
        break;
    }
  }
  return tree;
}

}  // namespace vm::testing
