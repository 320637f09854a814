/*
 * Copies the span from the first to the last non-blank character; a text of blanks gives an empty
 * string.
 */
#include "platform/trim_blanks.h"

namespace vm {

std::string TrimBlanks(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(' ');
  return std::string(text.substr(first, last - first + 1));
}

}  // namespace vm
