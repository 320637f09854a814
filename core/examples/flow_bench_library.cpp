// The flow-bench program's folder and its test library.
#include "examples/flow_bench_library.h"

#include <algorithm>
#include <system_error>

#include "examples/flow_bench_file.h"
#include "platform/drive_paths.h"
#include "platform/number_forms.h"
#include "platform/text_case.h"
#include "platform/text_file.h"

namespace vm {
namespace {

namespace fs = std::filesystem;

constexpr const char* kLibraryFolder = "SVLDAT";
constexpr const char* kPrefFile = "pref";
constexpr int kPrefItems = 20;
// Counted from 0, so this is the fourth number.
constexpr int kPressureItem = 3;
constexpr double kMostPressureCode = 20;  // 160 inches of water

// The entry of `folder` named `name` whatever its case.
std::optional<fs::path> FindEntry(const fs::path& folder, const std::string& name) {
  // With the error code passed, a missing or unreadable folder gives an empty listing and so no
  // entry, not an exception.
  std::error_code ec;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec))
    if (SameIgnoringCase(entry.path().filename().string(), name)) return entry.path();
  return std::nullopt;
}

// Digits compare as text too, so "10" comes before "9".
bool SortedAsText(const FlowBenchListItem& a, const FlowBenchListItem& b) {
  return UpperCase(a.line) < UpperCase(b.line);
}

// Parses the whole test to reach one header line. A refused file gives an empty number, and its
// list line then shows empty brackets.
std::string HeadNumberOf(const fs::path& file) {
  FlowBenchTest test;
  if (ReadFlowBenchTest(file, test) != FlowBenchRefusal::kNone) return {};
  return test.header[svl::kHeadNumber];
}

}  // namespace

fs::path DefaultFlowBenchFolder(const fs::path& home) {
  return HostPath("C:\\quorvsft.qrv\\svl30", home).value_or(home / "quorvsft.qrv" / "svl30");
}

bool FlowBenchProgramFound(const fs::path& folder) {
  const std::optional<fs::path> program = FindEntry(folder, kFlowBenchProgramFile);
  std::error_code ec;
  // A folder bearing the program's name does not count.
  return program && fs::is_regular_file(*program, ec);
}

// Each early return hands back what was read so far, with start values for the rest. A file that
// breaks off after the fourth number still gives its pressure code, but the grouping word needs
// all twenty numbers read first.
FlowBenchPrefs ReadFlowBenchPrefFile(const fs::path& folder) {
  FlowBenchPrefs prefs;
  const std::optional<fs::path> file = FindEntry(folder, kPrefFile);
  if (!file) return prefs;
  std::optional<TextReader> reader = TextReader::Open(*file);
  if (!reader) return prefs;
  std::string line;
  if (!reader->ReadLine(line) || !reader->ReadLine(line)) return prefs;
  for (int i = 0; i < kPrefItems; ++i) {
    double value = 0;
    if (!reader->ReadNumber(value)) return prefs;
    if (i != kPressureItem) continue;
    // Checked before it becomes a whole number; a code no bench uses (a
    // negative one, 1e30) fails to be read and keeps the start value.
    const double code = RoundHalfEven(value);
    if (code >= 0 && code <= kMostPressureCode) prefs.pressureCode = static_cast<int>(code);
  }
  // The second read overwrites the first, so the word is the later of these two lines.
  if (!reader->ReadLine(line) || !reader->ReadLine(line)) return prefs;
  prefs.groupingWord = line;
  return prefs;
}

// Codes 0 to 3 give 10 to 25 in steps of 5, code 4 gives 28, codes 5 to 9 give 30 to 50, and from
// code 10 the steps are 10: 60 there and 160 at code 20.
int PreviewTestPressure(int code) {
  if (code < 4) return 10 + 5 * code;
  if (code == 4) return 28;
  if (code <= 9) return 5 + 5 * code;
  return 10 * code - 40;
}

// "Category" becomes "Categories" and "Group" becomes "Groups".
std::string GroupsCaption(const std::string& word) {
  if (!word.empty() && (word.back() == 'y' || word.back() == 'Y'))
    return word.substr(0, word.size() - 1) + "ies";
  return word + "s";
}

std::optional<fs::path> FlowBenchLibrary(const fs::path& folder) {
  const std::optional<fs::path> library = FindEntry(folder, kLibraryFolder);
  std::error_code ec;
  if (!library || !fs::is_directory(*library, ec)) return std::nullopt;
  return library;
}

std::vector<std::string> FlowBenchGroups(const fs::path& folder) {
  std::vector<std::string> groups;
  const std::optional<fs::path> library = FlowBenchLibrary(folder);
  if (!library) return groups;
  std::error_code ec;
  for (const fs::directory_entry& entry : fs::directory_iterator(*library, ec))
    if (entry.is_directory(ec)) groups.push_back(entry.path().filename().string());
  // Directory order is unspecified, so the names are sorted, without regard to case.
  std::sort(groups.begin(), groups.end(),
            [](const std::string& a, const std::string& b) { return UpperCase(a) < UpperCase(b); });
  return groups;
}

// Refuses "..", "." and names with either kind of slash, since ListFlowBenchTests appends the name
// to the library path and would otherwise list some other folder.
bool SinglePathComponent(const std::string& name) {
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of("/\\") == std::string::npos;
}

// Nothing is returned when the library or group is not there or the name is refused; a group
// without tests gives an empty list. The two orders showing head numbers read every file in full,
// so they cost far more than the plain one.
std::optional<std::vector<FlowBenchListItem>> ListFlowBenchTests(const fs::path& folder,
                                                                 const std::string& group,
                                                                 int order) {
  const std::optional<fs::path> library = FlowBenchLibrary(folder);
  if (!library || !SinglePathComponent(group)) return std::nullopt;
  const fs::path groupFolder = *library / group;
  std::error_code ec;
  if (!fs::is_directory(groupFolder, ec)) return std::nullopt;
  std::vector<FlowBenchListItem> items;
  for (const fs::directory_entry& entry : fs::directory_iterator(groupFolder, ec)) {
    if (!entry.is_regular_file(ec)) continue;
    const std::string file = entry.path().filename().string();
    std::string line = file;
    if (order == kByFileNameWithHead) line = file + "  (" + HeadNumberOf(entry.path()) + ")";
    if (order == kByHeadWithFileName) line = HeadNumberOf(entry.path()) + "  (" + file + ")";
    // The bare file name travels beside the display line, so a chosen entry can be opened without
    // taking the line apart.
    items.push_back({line, file});
  }
  // Stable, so lines equal but for case keep the order in which the folder gave them.
  std::stable_sort(items.begin(), items.end(), SortedAsText);
  return items;
}

std::string TestCountCaption(std::size_t count) {
  return std::to_string(count) + " Tests in Library";
}

std::string InvalidGroupMessage(const std::string& word, const std::string& group) {
  return "This " + word + " Name (folder or directory name) is not valid:\r\r      " +
         std::string(kLibraryFolder) + "/" + group + "\r\rChoose another.";
}

}  // namespace vm
