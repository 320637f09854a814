/*
 * Changes and compares case one byte at a time, so lengths never change. The sorting rule compares
 * upper-case copies first and the original bytes only to break a tie.
 */
#include "platform/text_case.h"

#include <cctype>

namespace vm {

std::string UpperCase(std::string_view text) {
  std::string out(text);
  // toupper is undefined for negative values, which a plain char above 127 may be, hence the cast.
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

std::string LowerCase(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(a[i])) !=
        std::toupper(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

bool AlphabeticallyBefore(std::string_view a, std::string_view b) {
  const std::string ua = UpperCase(a), ub = UpperCase(b);
  if (ua != ub) return ua < ub;
  // Without this tie-break "Abc" and "abc" would count as equal in a sort; by bytes "Abc" comes
  // first, 'A' being 65 and 'a' 97.
  return a < b;
}

}  // namespace vm
