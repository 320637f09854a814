#pragma once
// The item kinds of the configuration and preferences files: whole text
// lines, text fields, 16-bit integers and numbers, each written one a line.
#include <string>
#include <string_view>

#include "platform/text_file.h"

namespace vm {

// A whole-line item. A line break inside the text would split it into two
// lines and move every later item, so breaks are written as blanks.
std::string LineItem(std::string_view text);

// A text field. The reader ends a field at a comma, so a text holding one is
// written in double quotes; a double quote inside such a text (or at its
// start, where the reader would take it for an opening quote) becomes a
// single quote. Any other text is written as it stands.
std::string FieldItem(std::string_view text);

// An integer as the program writes them: " 0 ", "-1 ".
std::string IntegerItem(int value);

// Reads a text field item. False, with `text` left as it was, at the end of
// the file and when the field's quote is left open on its line (a damaged
// item; the line is consumed).
bool ReadFieldItem(TextReader& reader, std::string& text);

// Reads an integer item (the line or field is consumed in any case). False
// when the text is neither empty nor a number, or does not fit 16 bits;
// `value` is then left as it was.
bool ReadIntegerItem(TextReader& reader, int& value);

}  // namespace vm
