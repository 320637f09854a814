/*
 * Deletes one example from a data file by cutting its lines out of the raw bytes. TextReader walks
 * the header to learn the value count and where the examples begin, and LineStarts turns line
 * numbers into byte offsets. The block's place follows from those two and the example number.
 * Nothing is written until the block has proved complete, and each failure shows a message and
 * returns false.
 */
#include "examples/example_removal.h"

#include <string>
#include <vector>

#include "platform/number_forms.h"
#include "platform/prompter.h"
#include "platform/text_file.h"
#include "saving/save_file.h"

namespace vm {
namespace {

// Where each line of `bytes` starts, with the end of the file last; line
// ends as TextReader knows them (CR LF, LF or a lone CR).
std::vector<std::size_t> LineStarts(const std::string& bytes) {
  std::vector<std::size_t> starts{0};
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    if (bytes[i] == '\r' || bytes[i] == '\n') starts.push_back(i + 1);
  }
  // A last line without a line end still needs its closing offset; after a line end the size is
  // already there.
  if (starts.back() != bytes.size()) starts.push_back(bytes.size());
  return starts;
}

}  // namespace

bool RemoveExample(const std::filesystem::path& path, int number) {
  const std::string name = path.filename().string();
  const std::optional<std::string> bytes = ReadFileBytes(path);
  if (!bytes) {
    ShowMessage("The example file " + name + " could not be read, so nothing was deleted.");
    return false;
  }
  TextReader reader(*bytes);
  std::string line;
  reader.ReadLine(line);
  reader.ReadLine(line);
  reader.ReadLine(line);
  const int n = static_cast<int>(RoundHalfEven(LeadingNumber(line)));
  std::string item;
  for (int i = 0; i < 4 * n; ++i) reader.ReadItem(item);
  // Lines are counted from 0 here; the reader counts from 1.
  const int header = reader.LineNumber() - 1;
  const std::vector<std::size_t> starts = LineStarts(*bytes);
  const int lines = static_cast<int>(starts.size()) - 1;
  // An example takes n + 2 lines: with header 15, n 3 and number 2, first is 20 and end 25.
  const int first = header + (number - 1) * (n + 2);
  const int end = first + n + 2;
  bool whole = n >= 1 && number >= 1 && end <= lines;
  // A line starting with a number below -98 ends the list, so a block that reaches or passes it is
  // refused.
  for (int k = header; whole && k < end; ++k) {
    const auto at = starts[static_cast<std::size_t>(k)];
    const auto length = starts[static_cast<std::size_t>(k) + 1] - at;
    if (LeadingNumber(std::string_view(*bytes).substr(at, length)) < -98) whole = false;
  }
  if (!whole) {
    ShowMessage("The example file " + name +
                " does not hold that example, so nothing was deleted.");
    return false;
  }
  const std::string kept = bytes->substr(0, starts[static_cast<std::size_t>(first)]) +
                           bytes->substr(starts[static_cast<std::size_t>(end)]);
  std::string error;
  if (!SaveFileAtomic(path, kept, &error)) {
    ShowMessage("The example file " + name + " could not be written:\r\r    " + error +
                "\r\rNothing was deleted.");
    return false;
  }
  return true;
}

}  // namespace vm
