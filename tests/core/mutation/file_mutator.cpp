/*
 * Damages the bytes of a file in one of six ways, drawn with equal odds. Mutate splits the bytes
 * into lines, picks a line and then a way. The line changes edit the list and join it again, while
 * the cut and the byte change work on the bytes as given. All draws come from one generator, so a
 * copy depends on the seed and on the calls made before it.
 */
#include "file_mutator.h"

#include <array>

#include "support/file_lines.h"

namespace vm::testing {
namespace {

// Line texts that have broken readers: extremes, no number, a lone quote,
// a path that climbs out of its folder.
const std::array<std::string, 13> kReplacements = {
    "0",
    "-1",
    "1e9",
    "-1e9",
    "1e308",
    "NaN",
    "text",
    "\"",
    "\"a, b",
    "..\\..\\x",
    "-32769",
    "4.5.6",
    std::string(3000, '9'),
};

}  // namespace

std::size_t FileMutator::Below(std::size_t n) {
  // Without this, n - 1 would wrap round to the largest size_t.
  if (n == 0) return 0;
  return std::uniform_int_distribution<std::size_t>(0, n - 1)(random_);
}

std::string FileMutator::Joined(const std::vector<std::string>& lines) {
  std::string bytes;
  // The last line gets its CR LF too, whatever the input ended with.
  for (const std::string& line : lines) bytes += line + "\r\n";
  return bytes;
}

std::string FileMutator::Mutate(const std::string& bytes) {
  std::vector<std::string> lines = CrLfLines(bytes);
  if (lines.empty()) return bytes;
  const std::size_t line = Below(lines.size());
  switch (Below(6)) {
    case 0:
      // The + 1 lets the cut fall anywhere from an empty file to the whole one.
      return bytes.substr(0, Below(bytes.size() + 1));
    case 1:
      lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(line));
      return Joined(lines);
    case 2:
      lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(line), lines[line]);
      return Joined(lines);
    case 3:
      lines[line] = kReplacements[Below(kReplacements.size())];
      return Joined(lines);
    case 4: {
      const std::string text = lines[line];
      const std::size_t at = Below(text.size() + 1);
      lines[line] = text.substr(0, at) + '"' + text.substr(at);
      return Joined(lines);
    }
    default: {
      std::string changed = bytes;
      // The byte drawn may equal the old one, so a copy can come out unchanged.
      changed[Below(changed.size())] = static_cast<char>(Below(256));
      return changed;
    }
  }
}

}  // namespace vm::testing
