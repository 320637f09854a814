/*
 * Builds a menu's help file name and reads its specs in order, four items each: caption, help,
 * maximum, minimum. The caption lookup goes through the same reader, so both see the same file and
 * order.
 */
#include "engine/spec_help_file.h"

#include "platform/number_forms.h"
#include "platform/program_folder.h"
#include "platform/text_file.h"

namespace vm {

bool MenuHasMetricHelp(int menu) { return (menu >= 1 && menu <= 6) || menu == 11; }

std::string SpecHelpFileName(int menu, bool metric) {
  // A metric menu 3 gives help3-m.txt, while menu 9 keeps help9.txt.
  return "help\\help" + std::to_string(menu) + (metric && MenuHasMetricHelp(menu) ? "-m" : "") +
         ".txt";
}

std::optional<std::vector<SpecHelp>> ReadSpecHelpFile(int menu, bool metric,
                                                      const std::filesystem::path& folder,
                                                      int count) {
  auto reader = TextReader::Open(ResolvePath(SpecHelpFileName(menu, metric), folder));
  if (!reader) return std::nullopt;
  std::vector<SpecHelp> specs;
  while (count < 0 || static_cast<int>(specs.size()) < count) {
    SpecHelp spec;
    std::string maxText;
    double min = 0;
    // A spec is added only after all four items are read, so one cut off by the file's end is
    // dropped.
    if (!reader->ReadLine(spec.caption) || !reader->ReadLine(spec.help)) break;
    // The maximum is read as text first so its ".001" whole-number mark is seen.
    if (!reader->ReadItem(maxText) || !reader->ReadNumber(min)) break;
    // The mark stays in the stored maximum; UpperLimit takes it off, turning 16.001 into 16.
    spec.max = static_cast<float>(LeadingNumber(maxText));
    spec.min = static_cast<float>(min);
    spec.wholeNumbers = maxText.find(".001") != std::string::npos;
    specs.push_back(std::move(spec));
  }
  return specs;
}

std::optional<std::string> SpecCaption(int menu, int item, bool metric,
                                       const std::filesystem::path& folder) {
  // Items count from 0, so reaching item 4 takes five specs, and reading stops there.
  auto specs = ReadSpecHelpFile(menu, metric, folder, item + 1);
  if (!specs || static_cast<int>(specs->size()) <= item) return std::nullopt;
  return (*specs)[item].caption;
}

}  // namespace vm
