/*
 * Reads a folder tree into a map from relative path to kind, content and file identity. SnapshotOf
 * starts Walk at the top folder, Walk calls itself for each subfolder and BytesOf fetches the
 * regular files. Tree flattens the same snapshot to plain strings, dropping device and inode, so a
 * file replaced by another with equal bytes looks unchanged there.
 */
#include "support/folder_tree.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace vm::testing {
namespace fs = std::filesystem;

namespace {

// Read whole into a string of the file's length.
std::string BytesOf(const fs::path& file, std::size_t length) {
  std::string bytes(length, '\0');
  // If a link has taken the file's place since it was looked at, the open fails and the bytes come
  // back empty.
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return {};
  std::size_t got = 0;
  // One read may give less than asked, so it goes on until the length is reached, the file ends or
  // a read fails.
  for (ssize_t n; got < length && (n = ::read(fd, bytes.data() + got, length - got)) > 0;)
    got += static_cast<std::size_t>(n);
  ::close(fd);
  bytes.resize(got);
  return bytes;
}

// Each entry of `folder` and below into `snapshot`, by its path below
// `top`: one look at each entry, links not followed.
void Walk(const fs::path& top, const fs::path& folder, FolderSnapshot& snapshot) {
  DIR* dir = ::opendir(folder.c_str());
  // A folder that can not be opened adds nothing below it, but its own entry is already in from
  // its parent's walk.
  if (!dir) return;
  std::vector<fs::path> below;
  while (const dirent* found = ::readdir(dir)) {
    const std::string name = found->d_name;
    if (name == "." || name == "..") continue;
    const fs::path path = folder / name;
    TreeEntry entry;
    struct stat st {};
    // When this fails the entry is still listed, as Other with no bytes.
    if (::lstat(path.c_str(), &st) == 0) {
      entry.device = st.st_dev;
      entry.inode = st.st_ino;
      if (S_ISLNK(st.st_mode)) {
        entry.kind = TreeEntry::Kind::Link;
        entry.bytes = fs::read_symlink(path).string();
      } else if (S_ISDIR(st.st_mode)) {
        entry.kind = TreeEntry::Kind::Folder;
        below.push_back(path);
      } else if (S_ISREG(st.st_mode)) {
        entry.kind = TreeEntry::Kind::File;
        entry.bytes = BytesOf(path, static_cast<std::size_t>(st.st_size));
      }
    }
    snapshot[path.lexically_relative(top).string()] = std::move(entry);
  }
  ::closedir(dir);
  // Subfolders wait until this folder is closed, so however deep the tree is, only one directory
  // stream is open at a time.
  for (const fs::path& f : below) Walk(top, f, snapshot);
}

}  // namespace

FolderSnapshot SnapshotOf(const fs::path& folder) {
  FolderSnapshot snapshot;
  Walk(folder, folder, snapshot);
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
      // Other entries have no bytes, so here a pipe or socket reads the same as an empty file.
      case TreeEntry::Kind::Other:
        tree[name] = entry.bytes;
        break;
    }
  }
  return tree;
}

}  // namespace vm::testing
