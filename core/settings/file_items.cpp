#include "settings/file_items.h"

#include <cctype>
#include <charconv>
#include <cstdint>

#include "platform/number_forms.h"

namespace vm {
namespace {

std::string WithoutLineBreaks(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c == '\r' || c == '\n') c = ' ';
  return out;
}

// Empty, or a number and nothing else (blanks around it allowed).
bool ReadsAsNumber(std::string_view text, double& value) {
  std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) {
    value = 0;
    return true;
  }
  std::size_t last = text.find_last_not_of(" \t");
  text = text.substr(first, last - first + 1);
  if (text.front() == '+') text.remove_prefix(1);
  // Only plain decimal numbers: "inf" or "nan" are no numbers here.
  if (text.empty() || !(std::isdigit(static_cast<unsigned char>(text.front())) ||
                        text.front() == '.' || text.front() == '-'))
    return false;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

std::string LineItem(std::string_view text) { return WithoutLineBreaks(text); }

std::string FieldItem(std::string_view text) {
  std::string out = WithoutLineBreaks(text);
  bool hasComma = out.find(',') != std::string::npos;
  std::size_t first = out.find_first_not_of(" \t");
  bool opensWithQuote = first != std::string::npos && out[first] == '"';
  if (!hasComma && !opensWithQuote) return out;
  for (char& c : out)
    if (c == '"') c = '\'';
  return hasComma ? "\"" + out + "\"" : out;
}

std::string IntegerItem(int value) { return SignedText(value) + " "; }

bool ReadIntegerItem(TextReader& reader, int& value) {
  std::string field;
  if (!reader.ReadItem(field)) return false;
  double number = 0;
  if (!ReadsAsNumber(field, number)) return false;
  int16_t whole = 0;
  if (ToInt16(number, whole) != 0) return false;
  value = whole;
  return true;
}

}  // namespace vm
