/*
 * Collects lines in one forward scan of the bytes.
 */
#include "support/file_lines.h"

namespace vm::testing {

std::vector<std::string> CrLfLines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find("\r\n", start);
    if (end == std::string::npos) end = bytes.size();
    lines.push_back(bytes.substr(start, end - start));
    // Passes the size after an unterminated last line, ending the loop; "a\r\n" gives one line,
    // with no empty one after.
    start = end + 2;
  }
  return lines;
}

}  // namespace vm::testing
