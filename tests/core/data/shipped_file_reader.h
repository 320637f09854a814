#pragma once
// Reads the data files that ship with the program the way the program does
// (whole CR LF lines, Windows-1252 bytes) and splits engine and component
// files into their parts, so the checks can compare what they hold.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vm::testing {

struct ShippedFile {
  std::vector<std::string> lines;
  // True when every line ends with CR LF and no lone CR or LF is in the file.
  bool crlf_only = false;
};

std::optional<ShippedFile> ReadShippedFile(const std::filesystem::path& path);

// One comment block: its lines up to, not including, the "-9999" line.
struct CommentBlocks {
  std::vector<std::vector<std::string>> blocks;
  std::size_t next_line = 0;  // first line after the last block read
  bool complete = false;      // every block ended with its "-9999" line
};
CommentBlocks ReadCommentBlocks(const std::vector<std::string>& lines, std::size_t first,
                                int count);

// A total engine file in the current layout, split into its parts.
struct TotalEngineFile {
  std::string signature;
  std::vector<std::string> names;  // components 0, 1, 2, 3, 5, 6, 9, 10, 11
  std::vector<std::string> slots;  // slots 0..336 (330..336 from the tail)
  std::vector<std::string> flow;   // 38 lines, intake then exhaust side
  std::vector<std::vector<std::string>> comments;
  std::size_t tail_lines = 0;
};
// Nothing when the file is shorter than its fixed part or a comment block
// does not end.
std::optional<TotalEngineFile> SplitTotalEngine(const std::vector<std::string>& lines);

// The file names of the example library folders by component number.
std::string ExampleFolder(int component);
std::string KindLetters(int component);

}  // namespace vm::testing
