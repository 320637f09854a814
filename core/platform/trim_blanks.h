#pragma once
// Blanks around the program's texts: items read from files, names and
// comments are compared and shown without them. Only the blank counts, not
// tabs or line ends, which some texts keep on purpose.
#include <string>
#include <string_view>

namespace vm {

// `text` without blanks at either end.
std::string TrimBlanks(std::string_view text);

}  // namespace vm
