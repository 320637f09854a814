#include "mutation_check.h"

#include <gtest/gtest.h>

#include <string>

#include "file_mutator.h"
#include "support/hang_guard.h"

namespace vm::testing {
namespace {

// Runs one round trip; a copy that makes the reader loop without end fails
// the test by name.
std::optional<std::string> Guarded(const RoundTrip& roundTrip, const std::string& bytes, int copy) {
  const std::string what = "the round trip of copy " + std::to_string(copy);
  return EndsBeforeHangGuard(what.c_str(), [&] { return roundTrip(bytes); });
}

}  // namespace

int CheckCopies(const std::string& good, int copies, const RoundTrip& roundTrip) {
  FileMutator mutator(kMutationSeed);
  int accepted = 0;
  for (int i = 0; i < copies; ++i) {
    const std::string damaged = mutator.Mutate(good);
    const auto once = Guarded(roundTrip, damaged, i);
    if (!once) continue;
    ++accepted;
    const auto twice = Guarded(roundTrip, *once, i);
    if (!twice) {
      ADD_FAILURE() << "copy " << i << ": what was saved can not be read back";
      continue;
    }
    EXPECT_EQ(*twice, *once) << "copy " << i;
  }
  return accepted;
}

}  // namespace vm::testing
