#pragma once
// The flow-bench program's folder as the test browser sees it: whether the
// program is there, its own preferences (the test pressure the previews are
// corrected to and its word for a group of tests), the groups of its test
// library and the tests of one group in the three listing orders. Nothing
// here writes to that folder.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vm {

inline constexpr const char* kFlowBenchProgramFile = "svl.exe";

// The folder used while the preference names none.
std::filesystem::path DefaultFlowBenchFolder(const std::filesystem::path& home);

// True when `folder` holds the flow-bench program, its name in any case.
bool FlowBenchProgramFound(const std::filesystem::path& folder);

// The flow-bench program's preferences; a missing or short file keeps the
// start values (code 0, no word).
struct FlowBenchPrefs {
  int pressureCode = 0;
  std::string groupingWord;
};
FlowBenchPrefs ReadFlowBenchPrefFile(const std::filesystem::path& folder);

// The preview pressure in inches of water for the test-pressure code.
int PreviewTestPressure(int pressureCode);
// The caption over the groups: the plural of the grouping word.
std::string GroupsCaption(const std::string& groupingWord);

// The test library below the program's folder, found whatever its case.
std::optional<std::filesystem::path> FlowBenchLibrary(const std::filesystem::path& folder);
// The groups of the library in alphabetical order; none without a library.
std::vector<std::string> FlowBenchGroups(const std::filesystem::path& folder);

// True when `name` is one path component (a group or a file of a group):
// not empty, no separator, not "." or "..".
bool SinglePathComponent(const std::string& name);

enum FlowBenchOrder : int {
  kByFileName = 1,          // "List All Files by File Name"
  kByFileNameWithHead = 2,  // "List by File Name (include Head #)"
  kByHeadWithFileName = 3,  // "List by Head # (include File Name)"
};

// One line of the test list and the file it stands for.
struct FlowBenchListItem {
  std::string line;
  std::string file;
};

// The tests of `group` in `order`, sorted as text whatever the case (so by
// head number as text in the third order: "10" before "9"). The second and
// third orders read every test for its head number; a file that is no test
// lists with an empty one. Nothing when the group is not one folder of the
// library (it is never created).
std::optional<std::vector<FlowBenchListItem>> ListFlowBenchTests(
    const std::filesystem::path& folder, const std::string& group, int order);

// "12 Tests in Library".
std::string TestCountCaption(std::size_t count);

// The message for a group that cannot be listed.
std::string InvalidGroupMessage(const std::string& groupingWord, const std::string& group);

}  // namespace vm
