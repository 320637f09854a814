#pragma once
// Line-oriented text files as every format of the program uses them: read as
// whole lines or as comma-separated input items, written one item per line
// with CR LF line ends, bytes kept in the files' own code page.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vm {

class TextReader {
 public:
  explicit TextReader(std::string content) : data_(std::move(content)) {}
  // Nothing when the file cannot be opened.
  static std::optional<TextReader> Open(const std::filesystem::path& path);

  // True when nothing is left to read ("the file has ended").
  bool AtEnd() const { return pos_ >= data_.size(); }

  // A whole line without its line end (CR LF, LF or a lone CR).
  // False at the end of the file, `line` then left empty.
  bool ReadLine(std::string& line);
  // An input item: ends at a comma or the line end, blanks around it dropped;
  // an item in double quotes runs to the closing quote on the same line and
  // may hold commas. A quote left open at the line end is a damaged item: it
  // never swallows the lines after it. `item` then holds the rest of the
  // line, the reading goes on at the next line and the result is false, as
  // it is at the end of the file; Damaged() tells the two apart.
  bool ReadItem(std::string& item);
  // A number item: a free-format number ending at a comma, a blank or the
  // line end; its text is read by its leading number (non-numeric gives 0).
  // A quoted number with its quote left open is a damaged item: false.
  bool ReadNumber(double& value);

  // True once an item with an open quote was read; DamagedLine() is the
  // 1-based line of the first one.
  bool Damaged() const { return damagedLine_ > 0; }
  int DamagedLine() const { return damagedLine_; }
  // The 1-based line the next read starts on.
  int LineNumber() const { return line_; }

 private:
  bool AtLineEnd() const;
  void SkipLineEnd();
  void SkipBlanks();
  // After an item: blanks, then one comma or one line end.
  void SkipDelimiter();

  std::string data_;
  std::size_t pos_ = 0;
  int line_ = 1;
  int damagedLine_ = 0;
};

// The first of lines 2 to `lines` + 1 of `bytes` (1-based) that does not
// end as line 1 does (CR LF, LF or a lone CR); 0 when each does, or the text
// ends before them. A lone CR or LF inside a line the program wrote splits
// it in two and moves every later item one line on, which a reader of items
// can not see.
int FirstUnlikeLineEnd(std::string_view bytes, int lines);

// Collects a file's lines; nothing touches the disk until Save.
class TextWriter {
 public:
  void Line(std::string_view text);
  // The file's bytes so far.
  const std::string& Bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

// Reads a whole file's bytes; nothing when it cannot be read.
std::optional<std::string> ReadFileBytes(const std::filesystem::path& path);

}  // namespace vm
