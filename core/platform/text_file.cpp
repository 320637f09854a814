/*
 * Loads a file whole and reads it through a single position that only moves forward. Line, item
 * and number reads can be mixed, since each starts where the last one stopped and takes its own
 * delimiter with it. Line ends are passed in SkipLineEnd, which keeps the line count right.
 * Writing goes the other way: lines gather in memory for the caller to save.
 */
#include "platform/text_file.h"

#include <cstdio>

#include "platform/number_forms.h"

namespace vm {

std::optional<std::string> ReadFileBytes(const std::filesystem::path& path) {
  std::error_code ec;
  // On some systems fopen succeeds on a folder, so folders are turned away first.
  if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return std::nullopt;
  std::string bytes;
  char block[1 << 16];
  for (std::size_t n; (n = std::fread(block, 1, sizeof block, f)) > 0;) bytes.append(block, n);
  // fread gives 0 both at the end and on an error; this check keeps a partly read file from
  // passing for a whole one.
  const bool failed = std::ferror(f) != 0;
  std::fclose(f);
  if (failed) return std::nullopt;
  return bytes;
}

std::optional<TextReader> TextReader::Open(const std::filesystem::path& path) {
  auto bytes = ReadFileBytes(path);
  if (!bytes) return std::nullopt;
  return TextReader(std::move(*bytes));
}

bool TextReader::AtLineEnd() const {
  return pos_ >= data_.size() || data_[pos_] == '\r' || data_[pos_] == '\n';
}

// CR LF is taken as one line end and counts one line; away from a line end nothing moves.
void TextReader::SkipLineEnd() {
  if (pos_ >= data_.size()) return;
  if (data_[pos_] == '\r' || data_[pos_] == '\n') ++line_;
  if (data_[pos_] == '\r') {
    ++pos_;
    if (pos_ < data_.size() && data_[pos_] == '\n') ++pos_;
  } else if (data_[pos_] == '\n') {
    ++pos_;
  }
}

void TextReader::SkipBlanks() {
  while (pos_ < data_.size() && (data_[pos_] == ' ' || data_[pos_] == '\t')) ++pos_;
}

// Takes one delimiter at most. In "a,b" the comma goes with "a"; in "a," the line end stays, so
// the next ReadItem gives an empty item.
void TextReader::SkipDelimiter() {
  SkipBlanks();
  if (pos_ < data_.size() && data_[pos_] == ',') {
    ++pos_;
    return;
  }
  SkipLineEnd();
}

bool TextReader::ReadLine(std::string& line) {
  line.clear();
  if (AtEnd()) return false;
  std::size_t start = pos_;
  while (!AtLineEnd()) ++pos_;
  line.assign(data_, start, pos_ - start);
  SkipLineEnd();
  return true;
}

int FirstUnlikeLineEnd(std::string_view bytes, int lines) {
  std::size_t at = 0;
  auto lineEnd = [&]() -> std::string_view {
    at = bytes.find_first_of("\r\n", at);
    if (at == std::string_view::npos) return {};
    const std::size_t length = bytes.substr(at, 2) == "\r\n" ? 2 : 1;
    const std::string_view end = bytes.substr(at, length);
    at += length;
    return end;
  };
  const std::string_view first = lineEnd();
  for (int line = 2; line < lines + 2; ++line) {
    const std::string_view end = lineEnd();
    if (end.empty()) return 0;
    if (end != first) return line;
  }
  return 0;
}

bool TextReader::ReadItem(std::string& item) {
  item.clear();
  if (AtEnd()) return false;
  SkipBlanks();
  if (pos_ < data_.size() && data_[pos_] == '"') {
    // Noted before the line end is skipped, so that the damage is reported on the line where the
    // quote opened.
    const int line = LineNumber();
    ++pos_;
    std::size_t start = pos_;
    while (!AtLineEnd() && data_[pos_] != '"') ++pos_;
    item.assign(data_, start, pos_ - start);
    if (AtLineEnd()) {
      if (damagedLine_ == 0) damagedLine_ = line;
      SkipLineEnd();
      return false;
    }
    ++pos_;  // closing quote
    // Anything between the closing quote and the delimiter is dropped.
    while (!AtLineEnd() && data_[pos_] != ',') ++pos_;
    SkipDelimiter();
    return true;
  }
  std::size_t start = pos_;
  while (!AtLineEnd() && data_[pos_] != ',') ++pos_;
  // Trailing blanks are cut from the item alone; the position stays at the delimiter for
  // SkipDelimiter.
  std::size_t end = pos_;
  while (end > start && (data_[end - 1] == ' ' || data_[end - 1] == '\t')) --end;
  item.assign(data_, start, end - start);
  SkipDelimiter();
  return true;
}

bool TextReader::ReadNumber(double& value) {
  if (AtEnd()) return false;
  // Blank lines before a number are passed over, as a free-format read does.
  for (;;) {
    SkipBlanks();
    if (pos_ < data_.size() && (data_[pos_] == '\r' || data_[pos_] == '\n')) {
      SkipLineEnd();
      continue;
    }
    break;
  }
  // Only blanks or blank lines were left: this read succeeds with 0, and the next one returns
  // false.
  if (AtEnd()) {
    value = 0;
    return true;
  }
  std::size_t start = pos_;
  if (data_[pos_] == '"') {
    std::string quoted;
    const bool whole = ReadItem(quoted);
    // The value is set even when the quote was left open, so callers must look at the result.
    value = LeadingNumber(quoted);
    return whole;
  }
  while (!AtLineEnd() && data_[pos_] != ',' && data_[pos_] != ' ' && data_[pos_] != '\t') ++pos_;
  value = LeadingNumber(std::string_view(data_).substr(start, pos_ - start));
  // In "5 6" the blank ends the first number and is skipped here, leaving the next read at the 6.
  SkipDelimiter();
  return true;
}

void TextWriter::Line(std::string_view text) {
  bytes_.append(text);
  bytes_ += "\r\n";
}

}  // namespace vm
