#include "mutation_check.h"

#include <gtest/gtest.h>

#include <chrono>

#include "file_mutator.h"

namespace vm::testing {
namespace {

constexpr auto kLongestRead = std::chrono::seconds(1);

// Runs one round trip and fails the test when it took longer than a user
// would wait.
std::optional<std::string> Timed(const RoundTrip& roundTrip, const std::string& bytes, int copy) {
  const auto begun = std::chrono::steady_clock::now();
  auto saved = roundTrip(bytes);
  const auto took = std::chrono::steady_clock::now() - begun;
  EXPECT_LT(took, kLongestRead) << "copy " << copy << " took "
                                << std::chrono::duration<double>(took).count() << " s";
  return saved;
}

}  // namespace

int CheckCopies(const std::string& good, int copies, const RoundTrip& roundTrip) {
  FileMutator mutator(kMutationSeed);
  int accepted = 0;
  for (int i = 0; i < copies; ++i) {
    const std::string damaged = mutator.Mutate(good);
    const auto once = Timed(roundTrip, damaged, i);
    if (!once) continue;
    ++accepted;
    const auto twice = Timed(roundTrip, *once, i);
    if (!twice) {
      ADD_FAILURE() << "copy " << i << ": what was saved can not be read back";
      continue;
    }
    EXPECT_EQ(*twice, *once) << "copy " << i;
  }
  return accepted;
}

}  // namespace vm::testing
