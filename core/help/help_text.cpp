#include "help/help_text.h"

#include "help/help_topics.h"
#include "platform/program_folder.h"
#include "platform/text_file.h"

namespace vm {

namespace {

// Replaces the first "**" at or after `from` - 1 with `replacement` and
// returns where the next search may start: no "**" lies wholly before it.
std::size_t ReplaceFirstStars(std::string& text, const std::string& replacement,
                              std::size_t from = 0) {
  const std::size_t at = text.find("**", from > 0 ? from - 1 : 0);
  if (at == std::string::npos) return text.size();
  text.replace(at, 2, replacement);
  return at;
}

}  // namespace

void AppendHelpLine(std::string& body, const std::string& line) {
  if (line == " ") {
    body += '\r';
  } else if (!line.empty() && line[0] == ' ') {
    body += line;
    body += '\r';
  } else {
    body += ' ';
    body += line;
  }
}

HelpText ReadHelpText(const std::string& name, int page, int component,
                      const std::string& componentTitle, const std::filesystem::path& folder) {
  HelpText text;
  text.fileName = HelpPageFileName(name, page, component);
  auto reader = TextReader::Open(ResolvePath("HELP\\" + text.fileName, folder));
  if (!reader) return text;
  const bool namesComponent = NamesComponent(text.fileName);
  const std::string componentName = componentTitle + " Specs";
  reader->ReadLine(text.title);
  if (namesComponent) ReplaceFirstStars(text.title, componentName);
  reader->ReadLine(text.body);
  // Each line read names the component in place of the first "**" left;
  // the search goes on from the last one replaced, so that a long page is
  // read in one pass.
  std::size_t searchFrom = 0;
  std::string line;
  while (reader->ReadLine(line)) {
    AppendHelpLine(text.body, line);
    if (namesComponent) searchFrom = ReplaceFirstStars(text.body, componentName, searchFrom);
  }
  return text;
}

}  // namespace vm
