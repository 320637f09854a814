#pragma once
// Feeding a reader damaged copies of a good file: each copy must be read
// (or refused) without hanging, and every copy the reader accepts must save,
// read back and save again to the same bytes.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace vm::testing {

inline constexpr std::uint32_t kMutationSeed = 20261212;

// Answers the bytes it saves after reading `bytes`, or nothing when it
// refused them (or when the reader has no writer).
using RoundTrip = std::function<std::optional<std::string>(const std::string& bytes)>;

// Feeds `copies` damaged copies of `good` to `roundTrip`; what it saved must
// read back and save again unchanged. Returns how many copies were
// accepted.
int CheckCopies(const std::string& good, int copies, const RoundTrip& roundTrip);

}  // namespace vm::testing
