#pragma once
// Damaged copies of a good file, made the ways files get damaged: cut off
// at any length, a line dropped, doubled or replaced by an extreme value,
// a stray quote, a changed byte. The same seed gives the same copies.
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace vm::testing {

class FileMutator {
 public:
  explicit FileMutator(std::uint32_t seed) : random_(seed) {}
  // One damaged copy of `bytes`.
  std::string Mutate(const std::string& bytes);

 private:
  std::size_t Below(std::size_t n);
  static std::string Joined(const std::vector<std::string>& lines);

  std::mt19937 random_;
};

}  // namespace vm::testing
