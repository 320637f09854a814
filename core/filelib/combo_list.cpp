/*
 * Turns a menu and a spec number into the name of a text file and reads the choices in it. Both
 * LoadComboList overloads only settle the path; ReadComboList then fills the caller's list and
 * reports a failure by message. ComboChoiceCount reads the same program folder file without a list
 * and stays silent.
 */
#include "filelib/combo_list.h"

#include "platform/number_forms.h"
#include "platform/program_folder.h"
#include "platform/prompter.h"
#include "platform/text_file.h"

namespace vm {

namespace {

void ShowUnreadable(int menu, int spec) {
  ShowMessage("Combo Data for Menu #" + SignedText(menu) + ", Spec #" + SignedText(spec) +
                  " is not readable.  You may need to reinstall this program.",
              "");
}

std::string ComboFileName(int menu, int spec) {
  return "CMB" + PlainText(menu) + "-" + PlainText(spec);
}

std::filesystem::path ProgramComboPath(int menu, int spec, const std::filesystem::path& folder) {
  return ResolvePath("COMBO\\" + ComboFileName(menu, spec), folder);
}

void ReadComboList(const std::filesystem::path& path, std::span<std::string> list, int menu,
                   int spec, int& count) {
  auto reader = TextReader::Open(path);
  if (!reader) {
    ShowUnreadable(menu, spec);
    return;
  }
  int i = 0;
  for (; i < kMaxComboLines; ++i) {
    std::string line;
    // Reading past the end (an empty file) or past the caller's list.
    if (!reader->ReadLine(line) || static_cast<std::size_t>(i) >= list.size()) {
      ShowUnreadable(menu, spec);
      return;
    }
    list[static_cast<std::size_t>(i)] = line;
    if (line == "-9999" || reader->AtEnd()) break;
  }
  // With the lines A, B, -9999 the loop breaks at i = 2 and `count` becomes 1, the index of B.
  count = i - 1;
}

}  // namespace

void LoadComboList(std::span<std::string> list, int menu, int spec, int& count,
                   const ShellState& shell, const std::filesystem::path& folder) {
  const std::string file = ComboFileName(menu, spec);
  std::filesystem::path path;
  // `count` is the folder selector here and the result of ReadComboList, so the path must be
  // settled before the read. After a failed read it still holds the selector.
  if (count == kExampleListWithEnding) {
    path = ResolvePath(shell.ExampleComboFolder + file + ".S", folder);
  } else if (count == kExampleListPlain) {
    path = ResolvePath(shell.ExampleComboFolder + file, folder);
  } else {
    path = ProgramComboPath(menu, spec, folder);
  }
  ReadComboList(path, list, menu, spec, count);
}

void LoadComboList(std::span<std::string> list, int menu, int spec, int& count,
                   const std::filesystem::path& folder) {
  ReadComboList(ProgramComboPath(menu, spec, folder), list, menu, spec, count);
}

std::optional<int> ComboChoiceCount(int menu, int spec, const std::filesystem::path& folder) {
  auto reader = TextReader::Open(ProgramComboPath(menu, spec, folder));
  if (!reader) return std::nullopt;
  // The end line is not counted: A, B, -9999 gives 2, one more than the index LoadComboList sets.
  int count = 0;
  std::string line;
  while (count < kMaxComboLines && reader->ReadLine(line) && line != "-9999") ++count;
  if (count == 0) return std::nullopt;
  return count;
}

}  // namespace vm
