#pragma once
// Reading one help page file of the HELP folder: line 1 is the page's
// title, the lines after it make the body. A line that begins with a letter
// continues its paragraph after one blank; a line of one blank breaks the
// line; a line indented by blanks is kept as it stands on a line of its own.
#include <filesystem>
#include <string>

namespace vm {

struct HelpText {
  std::string fileName;  // the upper-case name the page was read under
  std::string title;
  std::string body;  // lines broken by a carriage return alone
};

// Reads page `page` of the page file `name` (prefix + page + ".txt") while
// component `component`, titled `componentTitle`, is in front. In the pages
// that name the component, a "**" in the title and one "**" per body line
// read stand for the component's title followed by " Specs". A missing
// file gives an empty title and body. The page file is read from the HELP
// folder of the program folder `folder`.
HelpText ReadHelpText(const std::string& name, int page, int component,
                      const std::string& componentTitle, const std::filesystem::path& folder);

// Appends one more body line to `body` by the paragraph rules.
void AppendHelpLine(std::string& body, const std::string& line);

}  // namespace vm
