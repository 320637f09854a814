#pragma once
// Small text rules the wrapping printers share: leading control characters
// (line feeds, tabs) dropped, and what counts as a line worth printing.
#include <string>
#include <string_view>

namespace vm {

// Drops leading characters with codes below 29 while the text is not
// empty; with `trimEach`, trims blanks after each one dropped.
void DropLeadingControls(std::string& text, bool trimEach);

// False for a line that is blank or a lone carriage return.
bool IsPrintableLine(std::string_view line);

}  // namespace vm
