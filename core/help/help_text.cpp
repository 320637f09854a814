#include "help/help_text.h"

#include "help/help_topics.h"
#include "platform/program_folder.h"
#include "platform/text_file.h"

namespace vm {

namespace {

void ReplaceFirstStars(std::string& text, const std::string& replacement) {
  const std::size_t at = text.find("**");
  if (at != std::string::npos) text.replace(at, 2, replacement);
}

}  // namespace

std::string AppendHelpLine(std::string body, const std::string& line) {
  if (line == " ") return body + '\r';
  if (!line.empty() && line[0] == ' ') return body + line + '\r';
  return body + ' ' + line;
}

HelpText ReadHelpText(const std::string& name, int page, int component,
                      const std::string& componentTitle) {
  HelpText text;
  text.fileName = HelpPageFileName(name, page, component);
  auto reader = TextReader::Open(ProgramPath("HELP\\" + text.fileName));
  if (!reader) return text;
  const bool namesComponent = NamesComponent(text.fileName);
  const std::string componentName = componentTitle + " Specs";
  reader->ReadLine(text.title);
  if (namesComponent) ReplaceFirstStars(text.title, componentName);
  reader->ReadLine(text.body);
  std::string line;
  while (reader->ReadLine(line)) {
    text.body = AppendHelpLine(std::move(text.body), line);
    if (namesComponent) ReplaceFirstStars(text.body, componentName);
  }
  return text;
}

}  // namespace vm
