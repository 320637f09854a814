#include "results/test_names.h"

#include "engine/name_tables.h"
#include "platform/prompter.h"
#include "platform/text_case.h"
#include "results/test_location.h"

namespace vm {

std::optional<std::string> NameRefusal(std::string_view kindWord, std::string_view name) {
  const std::string kind(kindWord);
  if (name.empty()) return "Please enter a name of 1 to 8 characters.";
  if (name.size() > kTestNameLimit) return kind + " name must be less than 9 characters.";
  for (const std::string& refused : ForbiddenNameChars) {
    if (refused.empty() || name.find(refused) == std::string_view::npos) continue;
    return kind + "name can not contain " + (refused == " " ? std::string("spaces") : refused) +
           " .";
  }
  if (name.find('.') != std::string_view::npos) {
    return kind + "name can not contain periods (.) .";
  }
  // Tabs and other control characters can not be seen in a name.
  if (!ValidTestName(name)) return kind + "name can not contain control characters .";
  return std::nullopt;
}

std::optional<std::string> SaveTestName(std::string_view typed, bool chain) {
  std::string name = UpperCase(typed);
  if (name == "CYCPLOTS" || name == "PLOTDATA") {
    ShowMessage("Program uses this name.  Please enter a different name.");
    return std::nullopt;
  }
  if (name.find('@') != std::string::npos) {
    ShowMessage("Test file names can not contain the   @   character.  Please change this name.");
    return std::nullopt;
  }
  const std::string word = chain ? "CHN" : "DAT";
  if (name.find('.') != std::string::npos) {
    const std::size_t extension = name.find("." + word);
    if (extension == std::string::npos) {
      ShowMessage("If name contain periods '.', the file extension must be '." + word +
                  "' .  Remove any periods or make the extension '." + word + "' and try again.");
      return std::nullopt;
    }
    name.resize(extension);
  }
  if (name.size() > kTestNameLimit) {
    name.resize(kTestNameLimit);
    // The cut name is offered first; the check below then tells what in it
    // the save can not take.
    if (Ask("Test File name had to be changed to:\r\r    " + name + "." + word +
                "\r\rDo you want to use this name?",
            "Test Name Had to be Changed", Buttons::YesNo, Icon::Question) != Answer::Yes) {
      return std::nullopt;
    }
  }
  // A name becomes part of a path: it must not name a folder, a device or
  // anything outside the chosen folder.
  if (auto refusal = NameRefusal(kTestKindWord, name)) {
    ShowMessage(*refusal);
    return std::nullopt;
  }
  return name;
}

}  // namespace vm
