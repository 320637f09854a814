/*
 * Turns a test's place, folder and base name into folder text, a file path and a display name.
 * TestFolderText checks the whole location before it joins anything, and TestFilePath and
 * SpelledAsOnDisk build on it, so a location that fails the check yields no path. TestDisplayName
 * joins its text unchecked.
 */
#include "results/test_location.h"

#include <system_error>

#include "engine/name_tables.h"
#include "platform/program_folder.h"

namespace vm {

bool ValidTestName(std::string_view name) {
  if (name.empty() || name.size() > kTestNameLimit) return false;
  for (char c : name) {
    // Without the cast, a byte such as 0xE9 is negative where char is signed, and would be refused
    // as below 32.
    if (static_cast<unsigned char>(c) < 32 || c == '.' || c == 127) return false;
  }
  for (const std::string& refused : ForbiddenNameChars) {
    // An empty entry is skipped because find reports an empty string at position 0, which would
    // refuse every name.
    if (!refused.empty() && name.find(refused) != std::string_view::npos) return false;
  }
  return true;
}

bool ValidHistoryNumber(std::string_view number) {
  return number.size() == 2 && number[0] >= '0' && number[0] <= '9' && number[1] >= '0' &&
         number[1] <= '9';
}

bool ValidTestLocation(const TestLocation& location) {
  if (location.place == TestPlace::History) {
    return location.folder.empty() && ValidHistoryNumber(location.name);
  }
  return ValidTestName(location.name) &&
         (location.folder.empty() || ValidTestName(location.folder));
}

std::optional<std::string> TestFolderText(const TestLocation& location) {
  if (!ValidTestLocation(location)) return std::nullopt;
  if (location.place == TestPlace::History) return std::string("HISTORY");
  if (location.folder.empty()) return std::string("SAVEDDTA");
  return "SAVEDDTA\\" + location.folder;
}

std::optional<std::filesystem::path> TestFilePath(const TestLocation& location,
                                                  std::string_view extension,
                                                  const std::filesystem::path& folder) {
  auto testFolder = TestFolderText(location);
  if (!testFolder) return std::nullopt;
  // The names are checked above: none leads out of the folder.
  return ResolveInside(*testFolder + "\\" + location.name + "." + std::string(extension), folder);
}

TestLocation SpelledAsOnDisk(const TestLocation& location, std::string_view extension,
                             const std::filesystem::path& folder) {
  const auto path = TestFilePath(location, extension, folder);
  std::error_code error;
  if (!path || !std::filesystem::is_regular_file(*path, error)) return location;
  TestLocation spelled = location;
  // A valid name holds no period, so the stem of LAST.DAT is the whole base name, LAST.
  spelled.name = path->stem().string();
  // An empty folder stays empty: the parent's name here would be SAVEDDTA, which would turn the
  // library's own test into one of a user folder.
  if (location.place == TestPlace::Library && !location.folder.empty())
    spelled.folder = path->parent_path().filename().string();
  return spelled;
}

std::string TestDisplayName(const TestLocation& location) {
  if (location.place == TestPlace::History || location.folder.empty()) return location.name;
  return location.folder + "\\" + location.name;
}

}  // namespace vm
