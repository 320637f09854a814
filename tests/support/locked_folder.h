#pragma once
// A folder in which nothing can be created, deleted or renamed while the
// object lives, as a read-only folder is for the program: its write
// permission is taken away and, where that does not stop the user (the
// superuser), it is made unchangeable. Tests skip when neither holds on
// their file system.
#include <filesystem>
#include <memory>
#include <vector>

namespace vm::testing {

class LockedFolder {
 public:
  explicit LockedFolder(std::filesystem::path folder);
  ~LockedFolder();
  LockedFolder(const LockedFolder&) = delete;
  LockedFolder& operator=(const LockedFolder&) = delete;

  // True when the folder really refuses changes.
  bool locked() const { return locked_; }

 private:
  std::filesystem::path folder_;
  bool unchangeable_ = false;
  bool locked_ = false;
};

// A whole folder tree locked the same way, each of its folders a
// LockedFolder: a program folder that can not be written, as one on a
// read-only disk is for the program (nothing new, no save, no rename).
// Files already there keep their permissions: one the program rewrites in
// place (the cycle data, the error log) can still be written, which a
// read-only disk would refuse.
class LockedFolderTree {
 public:
  explicit LockedFolderTree(const std::filesystem::path& top);

  // True when every folder of the tree really refuses changes.
  bool locked() const { return locked_; }

 private:
  std::vector<std::unique_ptr<LockedFolder>> folders_;
  bool locked_ = true;
};

}  // namespace vm::testing
