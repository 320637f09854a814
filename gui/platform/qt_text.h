#pragma once
// The window side of the program's texts: core keeps them in the files'
// single-byte code page, Qt shows UTF-16.
#include <QString>
#include <string>
#include <string_view>

namespace vm {

QString ToQ(std::string_view text);
std::string FromQ(const QString& text);
// Message texts break lines with a lone carriage return; Qt wants '\n'.
QString MessageToQ(std::string_view text);
// A caption as a label or button shows it: a lone '&' marks the mnemonic
// and is not shown, "&&" stands for one ampersand.
QString CaptionAsShown(const QString& caption);

}  // namespace vm
