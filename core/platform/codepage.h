#pragma once
// Texts inside the program are kept in the files' own single-byte code page
// (Windows-1252), so lengths and columns count characters as the files do.
// Windows show UTF-8; these convert at that boundary.
#include <string>
#include <string_view>

namespace vm {

std::string Cp1252ToUtf8(std::string_view text);
// Characters the code page does not hold become '?'.
std::string Utf8ToCp1252(std::string_view text);

// The first `limit` bytes of `text`, or fewer, cut between two characters:
// a name on the disk is UTF-8 where it is valid UTF-8 (a character there
// takes up to four bytes), else the code page's, a byte a character.
std::string_view CutBetweenCharacters(std::string_view text, std::size_t limit);

}  // namespace vm
