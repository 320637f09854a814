#pragma once
// A file mover for tests of sets of files moved together: it renames as the
// program's mover does, but fails the chosen move (counting from 1).
#include <filesystem>
#include <system_error>

#include "saving/file_set.h"

namespace vm::testing {

class FailingMover final : public FileMover {
 public:
  explicit FailingMover(int failAt) : failAt_(failAt) {}
  void Move(const std::filesystem::path& from, const std::filesystem::path& to,
            std::error_code& ec) override {
    if (++moves_ == failAt_) {
      ec = std::make_error_code(std::errc::no_space_on_device);
      return;
    }
    std::filesystem::rename(from, to, ec);
  }
  int moves() const { return moves_; }

 private:
  int failAt_;
  int moves_ = 0;
};

}  // namespace vm::testing
