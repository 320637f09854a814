/*
 * Turns a shipped file into lines and cuts those lines into the parts the tests compare. The line
 * ends are judged on the raw bytes first, since the split lines no longer show them. A total
 * engine is cut by fixed positions up to its comments, whose length varies; the block reader then
 * tells where the remaining slots begin. The component number picks folder names and signature
 * letters, with an empty text for numbers not listed.
 */
#include "shipped_file_reader.h"

#include "platform/text_file.h"

namespace vm::testing {

std::optional<ShippedFile> ReadShippedFile(const std::filesystem::path& path) {
  auto bytes = ReadFileBytes(path);
  if (!bytes) return std::nullopt;
  ShippedFile file;
  // An empty file, or one whose last line has no CR LF, fails at once; the loop then looks for a
  // lone CR or LF.
  bool crlf = !bytes->empty() && bytes->size() >= 2 && bytes->substr(bytes->size() - 2) == "\r\n";
  for (std::size_t i = 0; i < bytes->size() && crlf; ++i) {
    char c = (*bytes)[i];
    if (c == '\r' && (i + 1 >= bytes->size() || (*bytes)[i + 1] != '\n')) crlf = false;
    if (c == '\n' && (i == 0 || (*bytes)[i - 1] != '\r')) crlf = false;
  }
  file.crlf_only = crlf;
  // The bytes are moved away here, so the check above must come first.
  TextReader reader(std::move(*bytes));
  std::string line;
  while (reader.ReadLine(line)) file.lines.push_back(line);
  return file;
}

CommentBlocks ReadCommentBlocks(const std::vector<std::string>& lines, std::size_t first,
                                int count) {
  CommentBlocks result;
  std::size_t i = first;
  for (int b = 0; b < count; ++b) {
    std::vector<std::string> block;
    while (i < lines.size() && lines[i] != "-9999") block.push_back(lines[i++]);
    // The lines ran out before a stop line: the unfinished block is dropped and complete stays
    // false.
    if (i >= lines.size()) {
      result.next_line = i;
      return result;
    }
    ++i;  // the "-9999" line
    result.blocks.push_back(block);
  }
  result.next_line = i;
  result.complete = true;
  return result;
}

std::optional<TotalEngineFile> SplitTotalEngine(const std::vector<std::string>& lines) {
  constexpr std::size_t kFixedLines = 1 + 9 + 330 + 38;
  if (lines.size() < kFixedLines) return std::nullopt;
  TotalEngineFile file;
  file.signature = lines[0];
  file.names.assign(lines.begin() + 1, lines.begin() + 10);
  file.slots.assign(lines.begin() + 10, lines.begin() + 340);
  file.flow.assign(lines.begin() + 340, lines.begin() + 378);
  CommentBlocks comments = ReadCommentBlocks(lines, kFixedLines, 9);
  if (!comments.complete) return std::nullopt;
  file.comments = comments.blocks;
  file.tail_lines = lines.size() - comments.next_line;
  // Appended after slots 0 to 329, so the first line behind the ninth block becomes slot 330.
  for (std::size_t i = comments.next_line; i < lines.size(); ++i) file.slots.push_back(lines[i]);
  return file;
}

std::string ExampleFolder(int component) {
  switch (component) {
    case 0: return "Example Total Engine Files";
    case 1: return "Example Short Block Files";
    case 2: return "Example Head Files";
    case 3: return "Example Intake Files";
    case 5: return "Example Exhaust Files";
    case 6: return "Example Cam Valve Train Files";
    case 9: return "Example Roots SC Files";
    case 10: return "Example Centrifugal SC Files";
    case 11: return "Example Turbocharger Files";
    default: return "";
  }
}

std::string KindLetters(int component) {
  switch (component) {
    case 0: return "En";
    case 1: return "Sh";
    case 2: return "Cy";
    case 3: return "In";
    case 5: return "Ex";
    case 6: return "Ca";
    case 9: return "Ro";
    case 10: return "Ce";
    case 11: return "Tu";
    default: return "";
  }
}

}  // namespace vm::testing
