#pragma once
// Where a saved test lives: a test of the library (SAVEDDTA, its own files
// or one level of user folders) or a test of the history log (HISTORY\nn).
// A test is named by its place, folder and base name, never by a path typed
// or read from a title, so that no name can lead outside the test library.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vm {

enum class TestPlace { Library, History };

struct TestLocation {
  TestPlace place = TestPlace::Library;
  // A user folder of the library; empty for the library's own tests (such
  // as "Last") and for history tests.
  std::string folder;
  // The base name without extension: at most 8 characters; two digits for
  // a history test.
  std::string name;
};

inline constexpr std::size_t kTestNameLimit = 8;

// A test or folder name the program may join to a path: 1 to 8 characters,
// no period, none of the characters refused in names, nothing below a blank.
bool ValidTestName(std::string_view name);
// A history test's number: exactly two digits.
bool ValidHistoryNumber(std::string_view number);
bool ValidTestLocation(const TestLocation& location);

// The folder of the test, below the program folder: "SAVEDDTA",
// "SAVEDDTA\<folder>" or "HISTORY". Nothing when the location is not valid.
std::optional<std::string> TestFolderText(const TestLocation& location);
// The test's file with `extension` ("DAT", "SPC", ...) in the program
// folder `folder`, each name found whatever its case. Nothing when the
// location is not valid or a link on its way leads out of the program
// folder.
std::optional<std::filesystem::path> TestFilePath(const TestLocation& location,
                                                  std::string_view extension,
                                                  const std::filesystem::path& folder);

// `location` with its folder and name spelled as the test's file with
// `extension` is on the disk: a name read from a title or typed may differ
// from it in case, and titles and engine names take the files' own. As it
// stands when that file is not there.
TestLocation SpelledAsOnDisk(const TestLocation& location, std::string_view extension,
                             const std::filesystem::path& folder);

// The test's name as titles show it: "<folder>\<name>", the name alone in
// the library's own folder, "nn" for a history test.
std::string TestDisplayName(const TestLocation& location);

}  // namespace vm
