/*
 * Turns settings into single lines of text and back. The writers first replace line breaks, since
 * a text spread over two lines would shift what follows; the readers parse into a local and assign
 * to the caller's variable only on success.
 */
#include "settings/file_items.h"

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

}  // namespace

std::string LineItem(std::string_view text) { return WithoutLineBreaks(text); }

std::string FieldItem(std::string_view text) {
  std::string out = WithoutLineBreaks(text);
  bool hasComma = out.find(',') != std::string::npos;
  std::size_t first = out.find_first_not_of(" \t");
  bool opensWithQuote = first != std::string::npos && out[first] == '"';
  if (!hasComma && !opensWithQuote) return out;
  // The enclosing quotes are added after this, so inner ones can't end the field early: 5" pipe,
  // long becomes "5' pipe, long".
  for (char& c : out)
    if (c == '"') c = '\'';
  return hasComma ? "\"" + out + "\"" : out;
}

std::string IntegerItem(int value) { return SignedText(value) + " "; }

bool ReadFieldItem(TextReader& reader, std::string& text) {
  std::string field;
  if (!reader.ReadItem(field)) return false;
  text = field;
  return true;
}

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
