#pragma once
// The snapshot a plain duct sub-step takes before it runs: entries 1..N + 1
// of every array the sub-step writes, to undo a faulted run before it is run
// again step by step, and the scan after it for written values out of
// range. Only the duct step uses it; it lives in a header so that its moves
// and scans are compiled into the step's own loops.
#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "sim/models/ducts/duct_state.h"

namespace vm {

// The entries 1..N + 1 of every array a duct's sub-step writes
// (DuctStepWrittenArrays), so that a plain run that faulted can be undone
// before its guarded replay.
class DuctStepSnapshot {
 public:
  DuctStepSnapshot(DuctMeshes& s, int d)
      : count_(s.DuctCellCount[d] + 1),
        chunked_(std::min((count_ + kChunk - 1) / kChunk, (kDuctArraySize - 1) / kChunk) * kChunk),
        arrays_(DuctStepWrittenArrays(s, d)) {
    if (count_ <= kChunk) {  // most ducts: one chunk an array, moved without a loop
      for (size_t k = 0; k < arrays_.size(); ++k)
        std::memcpy(saved_[k].data(), arrays_[k] + 1, kChunk * sizeof(float));
      return;
    }
    for (size_t k = 0; k < arrays_.size(); ++k) CopyBlocks(arrays_[k] + 1, saved_[k].data());
  }
  void Restore() const {
    for (size_t k = 0; k < arrays_.size(); ++k) CopyBlocks(saved_[k].data(), arrays_[k] + 1);
  }
  // Whether every entry the plain sub-step wrote is a finite single below
  // the largest one. With the sign bit cleared, adding the bits of the
  // smallest exponent step carries into the sign bit exactly from the
  // largest single up. What a chunk reads past the written entries is
  // finite: never written, or written by a sub-step that passed.
  bool WrittenInRange() const {
    // Eight lanes: one instruction where the processor has AVX2, two
    // elsewhere.
    using Lanes = uint32_t __attribute__((vector_size(32)));
    constexpr int kLanes = sizeof(Lanes) / sizeof(float);
    static_assert(kChunk == 2 * kLanes);
    Lanes carried{};
    const auto carry = [&carried](const float* entries) {
      Lanes bits;
      std::memcpy(&bits, entries, sizeof bits);
      carried |= (bits & 0x7fffffffu) + 0x00800001u;
    };
    if (count_ <= kChunk) {
      for (size_t k = 0; k < kScanned; ++k) {
        const float* array = arrays_[k] + 1;
        carry(array);
        carry(array + kLanes);
      }
      return InRange(carried, 0);
    }
    uint32_t rest = 0;
    for (size_t k = 0; k < kScanned; ++k) {
      const float* array = arrays_[k] + 1;
      int i = 0;
      for (; i < chunked_; i += kChunk) {
        carry(array + i);
        carry(array + i + kLanes);
      }
      for (; i < count_; ++i)
        rest |= (std::bit_cast<uint32_t>(array[i]) & 0x7fffffffu) + 0x00800001u;
    }
    return InRange(carried, rest);
  }

 private:
  // The copy and the scan take whole chunks of entries as far as the arrays
  // allow: inline moves of a fixed size, where a library call for each of
  // the short arrays would cost more than the moves themselves.
  static constexpr int kChunk = 16;
  static constexpr size_t kScanned = kDuctScannedArrays;

  // Whether no lane of `carried` and not `rest` carried into the sign bit.
  template <class Lanes>
  static bool InRange(const Lanes& carried, uint32_t rest) {
    for (size_t lane = 0; lane < sizeof(Lanes) / sizeof(uint32_t); ++lane) rest |= carried[lane];
    return (rest & 0x80000000u) == 0;
  }

  // The entries 0..count_ - 1 of `from` into `to`.
  void CopyBlocks(const float* from, float* to) const {
    int i = 0;
    for (; i < chunked_; i += kChunk) std::memcpy(to + i, from + i, kChunk * sizeof(float));
    for (; i < count_; ++i) to[i] = from[i];
  }

  int count_;    // entries from 1 on
  int chunked_;  // count_ rounded up to whole chunks, within the arrays
  std::array<float*, kDuctWrittenArrays> arrays_;
  std::array<DuctWorkArray, kDuctWrittenArrays> saved_;
};

}  // namespace vm
