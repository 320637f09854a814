#pragma once
// What a folder holds, every entry below it, links not followed: for tests
// that compare it before and after the program acts on it.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

namespace vm::testing {

struct TreeEntry {
  enum class Kind { File, Folder, Link, Other };
  Kind kind = Kind::Other;
  // A file's bytes; where a link points.
  std::string bytes;
  // The file itself, whatever its names: two hard links to one file share it.
  std::uintmax_t device = 0;
  std::uintmax_t inode = 0;

  bool operator==(const TreeEntry&) const = default;
};

// Each entry by its path relative to `folder`.
using FolderSnapshot = std::map<std::string, TreeEntry>;
FolderSnapshot SnapshotOf(const std::filesystem::path& folder);

// The same by bytes alone: a file by its bytes, a link as "link to <where
// it points>", a folder as "folder".
std::map<std::string, std::string> Tree(const std::filesystem::path& folder);

}  // namespace vm::testing
