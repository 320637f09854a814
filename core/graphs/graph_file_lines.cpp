// Line forms and the one safe save of the graph files.
#include "graphs/graph_file_lines.h"

#include "platform/number_forms.h"
#include "platform/program_folder.h"
#include "platform/prompter.h"
#include "platform/text_file.h"
#include "saving/save_file.h"

namespace vm {

// Builds the paths and line texts of the graph files and saves them whole. Integers are written by
// IntegerLine and read back by LineInteger, so the two forms must stay in step. SaveGraphFile
// makes the folder first, then replaces the file atomically, and shows one message for either
// failure.
std::filesystem::path PlotDataFile(GraphKind kind, std::string_view suffix,
                                   const std::filesystem::path& folder) {
  const std::string prefix = kind == GraphKind::Cycle ? "CYC" : "RPM";
  return ResolvePath("PLOTDATA\\" + prefix + std::string(suffix), folder);
}

std::string IntegerLine(int value) { return SignedText(value) + " "; }

int16_t LineInteger(std::string_view line) {
  int16_t value = 0;
  if (ToInt16(LeadingNumber(line), value) != 0) return 0;
  return value;
}

std::string OneLine(std::string_view text, std::size_t limit) {
  // Cutting comes first; each line break then becomes one blank, so a CR LF pair leaves two and
  // the length stays within the limit.
  std::string line(text.substr(0, limit));
  for (char& c : line) {
    if (c == '\r' || c == '\n') c = ' ';
  }
  return line;
}

bool SaveGraphFile(const std::filesystem::path& path, std::string_view bytes, ByteSink* sink) {
  std::string why;
  // PLOTDATA is made at start-up; a folder removed since is made again.
  if (!EnsureFolder(path.parent_path())) {
    why = "the folder " + path.parent_path().string() + " could not be made";
  } else if (SaveFileAtomic(path, bytes, &why, sink)) {
    return true;
  }
  ShowMessage("The file " + path.string() + " could not be written:\r\r" + why +
              ".\r\rThe file as it was before is kept.");
  return false;
}

}  // namespace vm
