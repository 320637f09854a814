/*
 * Strips control characters off the front of a text one at a time, so that trimming can uncover
 * more behind blanks, and tells blank lines from printable ones.
 */
#include "printouts/print_text.h"

#include "platform/trim_blanks.h"

namespace vm {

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
