#include "printouts/print_text.h"

namespace vm {

std::string TrimBlanks(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(' ');
  return std::string(text.substr(first, last - first + 1));
}

void DropLeadingControls(std::string& text, bool trimEach) {
  while (!text.empty() && static_cast<unsigned char>(text[0]) < 29) {
    text.erase(0, 1);
    if (trimEach) text = TrimBlanks(text);
  }
}

bool IsPrintableLine(std::string_view line) {
  const std::string trimmed = TrimBlanks(line);
  return !trimmed.empty() && trimmed != "\r";
}

}  // namespace vm
