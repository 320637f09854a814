#pragma once
// Case rules of the program's texts: file and folder names, words searched
// for in comments and choice texts. Single-byte texts, ASCII letters only.
#include <string>
#include <string_view>

namespace vm {

std::string UpperCase(std::string_view text);
std::string LowerCase(std::string_view text);
bool SameIgnoringCase(std::string_view a, std::string_view b);
// The order of a sorted list box: letters alike whatever their case; names
// that differ only in case keep a fixed order between them.
bool AlphabeticallyBefore(std::string_view a, std::string_view b);

}  // namespace vm
