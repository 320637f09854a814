/*
 * Splits typed paths, judges file names, tests whether a chosen file can be read, and turns stored
 * component names into paths inside a library folder. LibraryFilePath goes through
 * BareLibraryName, which asks ValidateLongName in its quiet form, so stored names meet the same
 * character and length rules as typed ones. CheckFileName takes the name from SplitPath but tests
 * the folder of the resolved path, and leaves its result in the shell state as well as returning
 * it.
 */
#include "filelib/file_names.h"
#include "platform/text_case.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <system_error>

#include "platform/program_folder.h"
#include "platform/prompter.h"

namespace vm {
namespace fs = std::filesystem;

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

std::string WithBackslashes(std::string text) {
  std::replace(text.begin(), text.end(), '/', '\\');
  return text;
}

// Also true for an empty text, which is why ValidateLongName tests for empty before asking.
bool OnlyBlanksAndDots(const std::string& name) {
  return std::all_of(name.begin(), name.end(), [](char c) { return c == ' ' || c == '.'; });
}

// The cast matters where char is signed: a byte of 128 or more would read as negative there and
// count as below 32.
bool HasControlCharacter(const std::string& name) {
  return std::any_of(name.begin(), name.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 32 || c == 127; });
}

std::string RefusedMessage(const std::string& name, const std::string& reason) {
  return "The name you entered:\r\r      " + name + "\r\r" + reason + "\r\rEnter a different name.";
}

}  // namespace

void SplitPath(std::string& folder, const std::string& path, std::string& name) {
  if (std::all_of(path.begin(), path.end(), [](char c) { return c == ' '; })) {
    folder.clear();
    name.clear();
    return;
  }
  auto last = std::find_if(path.rbegin(), path.rend(), IsSeparator);
  if (last == path.rend()) {
    folder.clear();
    name = path;
    return;
  }
  // Index of the separator: in "AB\C" it is 3 - 1 = 2, which gives folder "AB" and name "C". The
  // separator goes to neither part, so a path ending in one has an empty name.
  std::size_t pos = static_cast<std::size_t>(path.rend() - last) - 1;
  name = path.substr(pos + 1);
  folder = path.substr(0, pos);
}

std::string ValidateLongName(const std::string& kind, const std::string& name) {
  const bool quiet = kind == kNoResponse;
  static const char kRefused[] = {'\\', '/', ':', '|', '>', '<', '*', '?', '"', ','};
  // The first hit in table order ends the check, so the message names one character even when the
  // name holds several.
  for (char c : kRefused) {
    if (name.find(c) == std::string::npos) continue;
    if (!quiet) {
      ShowMessage(RefusedMessage(name, "Can not be used because it contains this character:\r\r"
                                       "      " + std::string(1, c)),
                  "");
    }
    return kRejectedName;
  }
  // Names the disk would take as something else, or that no window can show.
  if (HasControlCharacter(name) || (!name.empty() && OnlyBlanksAndDots(name))) {
    if (!quiet) ShowMessage(RefusedMessage(name, "Can not be used as a file name."), "");
    return kRejectedName;
  }
  // An empty name passes unchanged, and exactly 40 characters still fit.
  if (name.size() <= kLongNameLimit) return name;
  std::string cut = name.substr(0, kLongNameLimit);
  // Nobody is there to agree to the cut, so a long name counts as refused.
  if (quiet) return "";
  Answer answer = Ask("To possibly be a valid " + kind + " Name, your entry had to be changed to:"
                      "\r\r        " + cut + "\r\rDo you want to use this name?",
                      kind + " Name Had To Be Changed", Buttons::YesNoCancel, Icon::None);
  return answer == Answer::Yes ? cut : "";
}

int CheckFileName(int quiet, ShellState& shell, const fs::path& folder) {
  shell.FileCheckState = 0;
  std::string chosenFolder, name;
  SplitPath(chosenFolder, shell.ChosenPath, name);
  fs::path path = ResolvePath(shell.ChosenPath, folder);
  std::error_code ec;
  bool validName = !name.empty() && name != "." && name != ".." && !HasControlCharacter(name);
  bool folderExists = fs::is_directory(path.parent_path(), ec);
  if (!validName || !folderExists) {
    shell.FileCheckState = 1;
    if (quiet == 0) {
      ShowMessage("You have entered an invalid file name.\r\rFile names must be from 1 to 11 "
                  "characters long.  If you use a period (.), there can be no more than 8 "
                  "characters before the period and no more than 3 characters after the period."
                  "\r\rNames must not include spaces or these characters:\r\r"
                  "/ \\ [ ] : | < > + = ; , * ?",
                  "Invalid File Name", Icon::Exclamation);
    }
    return shell.FileCheckState;
  }
  std::ifstream in(path, std::ios::binary);
  // Some platforms let a stream open on a folder, so a folder needs its own test.
  if (!in || fs::is_directory(path, ec)) shell.FileCheckState = 2;
  return shell.FileCheckState;
}

void StripLibraryFolder(EngineData& engine, const ShellState& shell, const fs::path& folder) {
  // An index such as -1 must stop here, because the cast to size_t below would make it a huge
  // position.
  if (shell.CurrentComponent < 0 ||
      shell.CurrentComponent >= static_cast<int>(engine.ComponentFileNames.size())) {
    return;
  }
  std::string& stored = engine.ComponentFileNames[static_cast<std::size_t>(shell.CurrentComponent)];
  std::string prefix = WithBackslashes(folder.string()) + "\\" + shell.LibraryFolder;
  if (UpperCase(WithBackslashes(stored)).find(UpperCase(prefix)) == std::string::npos) return;
  // From here prefix.size() + 1 is at most stored.size(), so the substr below can not throw. The
  // extra 1 is for the separator, which the prefix does not end in.
  if (stored.size() <= prefix.size()) return;
  stored = stored.substr(prefix.size() + 1);
}

std::optional<std::string> BareLibraryName(const std::string& stored) {
  // Empty has to be caught here: ValidateLongName hands it back unchanged, and the comparison
  // below would take that as accepted.
  if (stored.empty() || stored == "." || stored == "..") return std::nullopt;
  if (stored.find_first_of("\\/:") != std::string::npos) return std::nullopt;
  if (ValidateLongName(kNoResponse, stored) != stored) return std::nullopt;
  return stored;
}

std::optional<fs::path> LibraryFilePath(const std::string& libraryFolder, const std::string& name,
                                        const fs::path& folder) {
  auto bare = BareLibraryName(name);
  if (!bare) return std::nullopt;
  return ResolveInside(*bare, ResolvePath(libraryFolder, folder));
}

}  // namespace vm
