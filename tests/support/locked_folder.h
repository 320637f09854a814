#pragma once
// A folder in which nothing can be created, deleted or renamed while the
// object lives, as a read-only folder is for the program: its write
// permission is taken away and, where that does not stop the user (the
// superuser), it is made unchangeable. Tests skip when neither holds on
// their file system.
#include <filesystem>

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

}  // namespace vm::testing
